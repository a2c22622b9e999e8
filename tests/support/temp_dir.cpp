/*
 * Makes a directory with a random name under the system's temporary one and removes it on
 * destruction. When asked to enter it, the constructor remembers the former current directory in
 * m_previous, which is otherwise empty and so tells the destructor whether to go back. The current
 * directory belongs to the whole process, so nested objects must end in reverse order.
 */
#include "tests/support/temp_dir.h"

#include <algorithm>
#include <iterator>
#include <random>
#include <stdexcept>
#include <vector>

TempDir::TempDir(bool enter)
{
    // A name no one else has: create_directory fails on one that exists.
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < 100 && m_path.empty(); ++attempt) {
        const std::filesystem::path candidate =
            std::filesystem::temp_directory_path() / ("kv25time-test-" + std::to_string(random()));
        // False means the name is taken, and the loop draws another; other errors throw.
        if (std::filesystem::create_directory(candidate))
            m_path = candidate;
    }
    if (m_path.empty())
        throw std::runtime_error("cannot make a temporary directory");
    if (enter) {
        m_previous = std::filesystem::current_path();
        std::filesystem::current_path(m_path);
    }
}

TempDir::~TempDir()
{
    std::error_code ignored;
    // Goes back first, so the process does not stand in a directory that is being removed.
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
