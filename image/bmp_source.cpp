/*
 * Serves bytes strictly forwards through one buffer, whether they come from a memory block or an
 * open file. Read copies out of the buffer and has Refill top it up through the subclass's
 * ReadSome; Skip uses up the buffer first and then moves the underlying data with SkipSome. The
 * underlying data therefore stands ahead of the logical position by whatever the buffer still
 * holds. The size taken at construction bounds both calls, so bytes added to a file later are not
 * reached.
 */
#include "image/bmp_source.h"

#include <wx/string.h>

#include <algorithm>
#include <cstring>

#ifdef _WIN32
#  include <windows.h>
#else
#  include <fcntl.h>
#  include <sys/stat.h>
#  include <unistd.h>

#  include <cerrno>
#endif

namespace {

// Large enough that a file is read in few calls, small enough to cost
// nothing beside the image.
constexpr std::size_t kBufferBytes = 64 * 1024;

class MemorySource : public BmpSource {
public:
    MemorySource(const void* data, std::size_t size)
        : BmpSource(size), m_data(static_cast<const std::uint8_t*>(data)), m_left(size)
    {
    }

protected:
    std::size_t ReadSome(std::uint8_t* out, std::size_t count) override
    {
        count = std::min(count, m_left);
        // memcpy must not be given a null pointer even for zero bytes, and an empty source may
        // have one.
        if (count > 0)
            std::memcpy(out, m_data, count);
        m_data += count;
        m_left -= count;
        return count;
    }

    bool SkipSome(std::uint64_t count) override
    {
        if (count > m_left)
            return false;
        m_data += count;
        m_left -= static_cast<std::size_t>(count);
        return true;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_left;
};

#ifdef _WIN32

class FileSource : public BmpSource {
public:
    FileSource(HANDLE file, std::uint64_t size) : BmpSource(size), m_file(file) {}
    ~FileSource() override { ::CloseHandle(m_file); }

protected:
    std::size_t ReadSome(std::uint8_t* out, std::size_t count) override
    {
        DWORD read = 0;
        // ReadFile counts in a DWORD, so the request is capped to a value that fits one.
        const DWORD asked = static_cast<DWORD>(std::min<std::size_t>(count, kBufferBytes));
        if (!::ReadFile(m_file, out, asked, &read, nullptr))
            return 0;
        return read;
    }

    bool SkipSome(std::uint64_t count) override
    {
        LARGE_INTEGER distance;
        distance.QuadPart = static_cast<LONGLONG>(count);
        return ::SetFilePointerEx(m_file, distance, nullptr, FILE_CURRENT) != 0;
    }

private:
    const HANDLE m_file;
};

#else

class FileSource : public BmpSource {
public:
    FileSource(int fd, std::uint64_t size) : BmpSource(size), m_fd(fd) {}
    ~FileSource() override { ::close(m_fd); }

protected:
    std::size_t ReadSome(std::uint8_t* out, std::size_t count) override
    {
        for (;;) {
            const ssize_t read = ::read(m_fd, out, count);
            if (read >= 0)
                return static_cast<std::size_t>(read);
            // A signal that interrupts the read is no failure, so the read is tried again; other
            // errors count as no data.
            if (errno != EINTR)
                return 0;
        }
    }

    bool SkipSome(std::uint64_t count) override
    {
        // Seeking past the end of a file succeeds, so a file cut short meanwhile shows only when
        // the next ReadSome gives 0.
        return ::lseek(m_fd, static_cast<off_t>(count), SEEK_CUR) != static_cast<off_t>(-1);
    }

private:
    const int m_fd;
};

#endif

}  // namespace

BmpSource::BmpSource(std::uint64_t size) : m_size(size) {}

bool BmpSource::Refill()
{
    m_buffer.resize(kBufferBytes);
    // Called only with the buffer used up, when the underlying data stands exactly at m_position.
    const std::uint64_t left = m_size - m_position;
    const std::size_t got =
        ReadSome(m_buffer.data(), static_cast<std::size_t>(std::min<std::uint64_t>(left, kBufferBytes)));
    m_buffer.resize(got);
    m_next = 0;
    return got > 0;
}

bool BmpSource::Read(std::uint8_t* out, std::size_t count)
{
    // m_position never exceeds m_size, so this subtraction cannot wrap, while adding count to
    // m_position could.
    if (count > m_size - m_position)
        return false;
    while (count > 0) {
        // ReadSome may give less than asked, so the loop refills until count is met. When the data
        // ends early, the parts already copied stay in out and stay consumed.
        if (m_next == m_buffer.size() && !Refill())
            return false;
        const std::size_t part = std::min(count, m_buffer.size() - m_next);
        std::memcpy(out, m_buffer.data() + m_next, part);
        m_next += part;
        m_position += part;
        out += part;
        count -= part;
    }
    return true;
}

bool BmpSource::Skip(std::uint64_t count)
{
    if (count > m_size - m_position)
        return false;
    // With 100 bytes still buffered, Skip(250) drops those 100 and has SkipSome pass over the
    // other 150; moving the file by 250 would land 100 bytes too far.
    const std::size_t buffered = std::min<std::uint64_t>(count, m_buffer.size() - m_next);
    m_next += buffered;
    m_position += count;
    return buffered == count || SkipSome(count - buffered);
}

std::unique_ptr<BmpSource> BmpSourceFromMemory(const void* data, std::size_t size)
{
    return std::make_unique<MemorySource>(data, size);
}

#ifdef _WIN32

std::unique_ptr<BmpSource> OpenBmpFile(const wxString& path, std::uint64_t maxBytes)
{
    // Others may replace or delete the file while it is read (the barcode
    // library renames its new image over the old one).
    const HANDLE file = ::CreateFileW(path.wc_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return nullptr;
    LARGE_INTEGER size;
    // Type and size are asked of the open handle, not of the path, so they describe the very file
    // that is read.
    if (::GetFileType(file) != FILE_TYPE_DISK || !::GetFileSizeEx(file, &size) ||
        size.QuadPart < 0 || static_cast<std::uint64_t>(size.QuadPart) > maxBytes) {
        ::CloseHandle(file);
        return nullptr;
    }
    // The source owns the handle from here and closes it when destroyed.
    return std::make_unique<FileSource>(file, static_cast<std::uint64_t>(size.QuadPart));
}

#else

std::unique_ptr<BmpSource> OpenBmpFile(const wxString& path, std::uint64_t maxBytes)
{
    const int fd = ::open(path.fn_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return nullptr;
    struct stat status {};
    // fstat looks at the descriptor, so a rename after the open cannot put another file behind
    // these checks.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size < 0 ||
        static_cast<std::uint64_t>(status.st_size) > maxBytes) {
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<FileSource>(fd, static_cast<std::uint64_t>(status.st_size));
}

#endif
