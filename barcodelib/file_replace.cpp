/*
 * Writes the bytes to a temporary file next to the target and renames it over the target once it
 * is written and closed. The temporary file sits beside the target because a rename cannot cross
 * file systems. One guard object owns both the descriptor and the name, so an early return closes
 * and removes the file through the destructor. Three small functions hide how each platform opens,
 * writes and closes.
 */
#include "barcodelib/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <random>
#include <system_error>

#ifdef _WIN32
#  include <io.h>
#  include <share.h>  // the sharing modes of _sopen_s
#else
#  include <unistd.h>
#endif

namespace tavrogen {
namespace {

#ifdef _WIN32
int OpenNew(const std::string& path)
{
    int fd = -1;
    // _O_BINARY keeps the C runtime from turning each 0x0A byte of the image into a CR LF pair.
    _sopen_s(&fd, path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY,
             _SH_DENYRW, _S_IREAD | _S_IWRITE);
    return fd;
}
int WriteSome(int fd, const std::uint8_t* data, std::size_t size)
{
    return _write(fd, data, static_cast<unsigned>(size));
}
int CloseFd(int fd) { return _close(fd); }
#else
int OpenNew(const std::string& path)
{
    // O_EXCL with O_CREAT never follows a link planted at the name.
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}
ssize_t WriteSome(int fd, const std::uint8_t* data, std::size_t size)
{
    return ::write(fd, data, size);
}
int CloseFd(int fd) { return ::close(fd); }
#endif

// Owns a temporary file until it has been renamed into place.
class TempFile {
public:
    explicit TempFile(const std::string& target)
    {
        std::random_device seed;
        std::mt19937 gen(seed());
        // Only a name already taken is worth another draw; other errors end the loop with m_fd
        // still negative, which IsOpen reports.
        for (int attempt = 0; attempt < 16 && m_fd < 0; ++attempt) {
            m_path = target + ".tmp" + std::to_string(gen() % 1000000000u);
            m_fd = OpenNew(m_path);
            if (m_fd < 0 && errno != EEXIST)
                break;
        }
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile()
    {
        Close();
        if (!m_kept) {
            std::error_code ignored;
            std::filesystem::remove(m_path, ignored);
        }
    }

    bool IsOpen() const { return m_fd >= 0; }
    const std::string& Path() const { return m_path; }

    // A write may take only part of the data: if 600 of 1000 bytes go out, the next round offers
    // 400 from offset 600. An interrupted call is repeated, and a result of zero counts as failure
    // so that the loop cannot spin.
    bool WriteAll(const std::vector<std::uint8_t>& bytes)
    {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const auto n = WriteSome(m_fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    }

    // Forgets the descriptor even when closing fails, so the destructor does not close a number
    // that may by then belong to another file.
    bool Close()
    {
        if (m_fd < 0)
            return true;
        const bool ok = CloseFd(m_fd) == 0;
        m_fd = -1;
        return ok;
    }

    void Keep() { m_kept = true; }

private:
    std::string m_path;
    int m_fd = -1;
    bool m_kept = false;
};

}  // namespace

bool ReplaceFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    if (path.empty())
        return false;
    TempFile temp(path);
    // Closing comes before the rename, since Windows does not rename a file held open without
    // sharing, and a write error may surface only on closing.
    if (!temp.IsOpen() || !temp.WriteAll(bytes) || !temp.Close())
        return false;
    // rename replaces a link or file at path atomically and never follows it;
    // std::filesystem also replaces an existing file on Windows.
    std::error_code error;
    std::filesystem::rename(temp.Path(), path, error);
    if (error)
        return false;
    temp.Keep();
    return true;
}

}  // namespace tavrogen
