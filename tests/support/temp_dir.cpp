#include "tests/support/temp_dir.h"

#include <stdlib.h>

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <vector>

TempDir::TempDir(bool enter)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "kv25time-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary directory");
    m_path = pattern;
    if (enter) {
        m_previous = std::filesystem::current_path();
        std::filesystem::current_path(m_path);
    }
}

TempDir::~TempDir()
{
    std::error_code ignored;
    if (!m_previous.empty())
        std::filesystem::current_path(m_previous, ignored);
    std::filesystem::remove_all(m_path, ignored);
}

std::string TempDir::Listing() const
{
    std::vector<std::string> names;
    const std::filesystem::directory_iterator entries(m_path);
    std::transform(begin(entries), end(entries), std::back_inserter(names),
                   [](const std::filesystem::directory_entry& entry) {
                       return entry.path().filename().string();
                   });
    std::sort(names.begin(), names.end());
    std::string listing;
    for (const auto& name : names)
        listing += (listing.empty() ? "" : " ") + name;
    return listing;
}
