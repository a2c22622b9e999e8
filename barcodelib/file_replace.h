// Writing a file so that readers see either the old or the new whole file.
#ifndef KV25TIME_FILE_REPLACE_H
#define KV25TIME_FILE_REPLACE_H

#include <cstdint>
#include <string>
#include <vector>

namespace tavrogen {

// Writes bytes to a new file beside path and renames it over path.  A
// symbolic link at path is replaced by the file, not followed.  Returns false,
// leaving path as it was and no temporary file behind, when any step fails.
bool ReplaceFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace tavrogen

#endif
