// The bytes of one image, each read at most once and in order: from memory,
// or from a file opened once.  What was checked is then what is decoded,
// whatever another process does to the file meanwhile.
#ifndef KV25TIME_BMP_SOURCE_H
#define KV25TIME_BMP_SOURCE_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class wxString;

class BmpSource {
public:
    virtual ~BmpSource() = default;
    BmpSource(const BmpSource&) = delete;
    BmpSource& operator=(const BmpSource&) = delete;

    // The next count bytes; false when fewer remain.
    bool Read(std::uint8_t* out, std::size_t count);
    bool ReadByte(std::uint8_t& out) { return Read(&out, 1); }
    // Passes over the next count bytes without reading them; false when
    // fewer remain.
    bool Skip(std::uint64_t count);
    // How many bytes have been read or passed over.
    std::uint64_t Position() const { return m_position; }

protected:
    // size: how many bytes the source holds in all.
    explicit BmpSource(std::uint64_t size);

    // Up to count bytes from the underlying data; 0 when it has none left
    // or cannot be read.
    virtual std::size_t ReadSome(std::uint8_t* out, std::size_t count) = 0;
    virtual bool SkipSome(std::uint64_t count) = 0;

private:
    bool Refill();

    const std::uint64_t m_size;
    std::uint64_t m_position = 0;
    std::vector<std::uint8_t> m_buffer;
    std::size_t m_next = 0;  // in m_buffer
};

// The bytes at data, which must outlive the source.
std::unique_ptr<BmpSource> BmpSourceFromMemory(const void* data, std::size_t size);

// The file at path, opened once without waiting (a FIFO opened to read
// would wait for a writer) and not inherited by child processes.  Null
// unless what was opened is a regular file of at most maxBytes: a FIFO,
// device or directory holds no image.
std::unique_ptr<BmpSource> OpenBmpFile(const wxString& path, std::uint64_t maxBytes);

#endif
