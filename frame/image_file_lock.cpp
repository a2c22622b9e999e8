#include "frame/image_file_lock.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

#ifdef _WIN32
#  include <windows.h>

#  include <cwchar>
#  include <vector>
#else
#  include <fcntl.h>
#  include <sys/file.h>
#  include <unistd.h>

#  include <cerrno>
#endif

namespace {

constexpr auto kRetryEvery = std::chrono::milliseconds(10);

}  // namespace

#ifdef _WIN32

namespace {

// A named mutex per image file, from the file's full path: a mutex lives in
// no directory, so nothing is left behind beside the image.  Its name can
// hold no backslash, hence a hash of the path.
std::wstring MutexName(const char* imageFile)
{
    wchar_t full[MAX_PATH * 2];
    std::wstring path(imageFile, imageFile + std::char_traits<char>::length(imageFile));
    const DWORD length = ::GetFullPathNameW(path.c_str(), MAX_PATH * 2, full, nullptr);
    if (length > 0 && length < MAX_PATH * 2)
        path.assign(full, length);
    std::vector<wchar_t> lower(path.begin(), path.end());
    ::CharLowerBuffW(lower.data(), static_cast<DWORD>(lower.size()));
    std::uint64_t hash = 14695981039346656037ULL;  // FNV-1a
    for (const wchar_t unit : lower) {
        hash ^= static_cast<std::uint16_t>(unit);
        hash *= 1099511628211ULL;
    }
    wchar_t name[64];
    std::swprintf(name, 64, L"Local\\kv25time-image-%016llx", static_cast<unsigned long long>(hash));
    return name;
}

}  // namespace

ImageFileLock::ImageFileLock(const char* imageFile, std::chrono::milliseconds longestWait)
{
    m_mutex = ::CreateMutexW(nullptr, FALSE, MutexName(imageFile).c_str());
    if (m_mutex == nullptr) {
        // Without the system's help there is no one to wait for.
        m_held = true;
        return;
    }
    const DWORD result = ::WaitForSingleObject(m_mutex, static_cast<DWORD>(longestWait.count()));
    // An instance that ended while holding it left nothing half done that
    // this press relies on: it writes and reads the whole file itself.
    m_held = result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
}

ImageFileLock::~ImageFileLock()
{
    if (m_mutex == nullptr)
        return;
    if (m_held)
        ::ReleaseMutex(m_mutex);
    ::CloseHandle(m_mutex);
}

#else

namespace {

std::string DirectoryOf(const std::string& file)
{
    const std::string::size_type slash = file.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : file.substr(0, slash);
}

}  // namespace

// The lock is on the file's directory, which every instance has and none
// replaces: a lock on the image itself would go with the file that the
// barcode library renames its new image over.
ImageFileLock::ImageFileLock(const char* imageFile, std::chrono::milliseconds longestWait)
{
    m_directory = ::open(DirectoryOf(imageFile).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_directory < 0) {
        // Nor could another instance lock it; the write itself will tell.
        m_held = true;
        return;
    }
    const auto giveUp = std::chrono::steady_clock::now() + longestWait;
    for (;;) {
        if (::flock(m_directory, LOCK_EX | LOCK_NB) == 0) {
            m_held = true;
            return;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            // A file system without locks: nothing to wait for.
            ::close(m_directory);
            m_directory = -1;
            m_held = true;
            return;
        }
        if (std::chrono::steady_clock::now() >= giveUp)
            return;
        std::this_thread::sleep_for(kRetryEvery);
    }
}

ImageFileLock::~ImageFileLock()
{
    if (m_directory >= 0)
        ::close(m_directory);  // and with it the lock
}

#endif
