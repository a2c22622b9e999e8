// A fresh directory that a test works in, removed afterwards.
#ifndef KV25TIME_TESTS_TEMP_DIR_H
#define KV25TIME_TESTS_TEMP_DIR_H

#include <filesystem>
#include <string>

class TempDir {
public:
    // Makes the directory and, when enter is set, the current directory,
    // as the program writes and reads its images relative to it.
    explicit TempDir(bool enter = true);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::string File(const std::string& name) const { return (m_path / name).string(); }
    // Names of everything in the directory, sorted.
    std::string Listing() const;

private:
    std::filesystem::path m_path;
    std::filesystem::path m_previous;
};

#endif
