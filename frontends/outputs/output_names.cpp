// frontends/outputs/output_names.cpp
// A file is its device and inode number; a name where nothing stands yet is its folder's and
// the name in it, as the links lead.
#include "frontends/outputs/output_names.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <tuple>

namespace frontends::outputs {
namespace {

// As many links as the kernel follows in one path.
constexpr int kMaxLinks = 40;

struct FileId {
  dev_t device = 0;
  ino_t inode = 0;
  std::string name;  // in the folder `device`:`inode`, for a name where nothing stands yet
  bool operator==(const FileId& other) const {
    return std::tie(device, inode, name) == std::tie(other.device, other.inode, other.name);
  }
};

std::optional<FileId> file_id(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) return FileId{st.st_dev, st.st_ino, ""};
  std::string target;
  if (errno != ENOENT || !follow_links(path, &target)) return std::nullopt;
  const std::string folder = folder_of(target);
  if (::stat(folder.empty() ? "." : folder.c_str(), &st) != 0) return std::nullopt;
  return FileId{st.st_dev, st.st_ino, name_of(target)};
}

std::optional<FileId> standard_id(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return std::nullopt;
  return FileId{st.st_dev, st.st_ino, ""};
}

}  // namespace

std::string folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string name_of(const std::string& path) { return path.substr(folder_of(path).size()); }

bool follow_links(const std::string& path, std::string* target) {
  std::string at = path;
  for (int hop = 0; hop <= kMaxLinks; ++hop) {
    struct stat st {};
    if (::lstat(at.c_str(), &st) != 0) {
      if (errno != ENOENT) return false;
      *target = at;  // a missing name: the file is created there
      return true;
    }
    if (!S_ISLNK(st.st_mode)) {
      *target = at;
      return true;
    }
    std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    const ssize_t n = ::readlink(at.c_str(), link.data(), link.size());
    if (n < 0) return false;
    link.resize(static_cast<std::size_t>(n));
    if (link.starts_with('/')) {
      at = link;
    } else {
      at = folder_of(at);
      at += link;
    }
  }
  errno = ELOOP;
  return false;
}

std::optional<OutputClash> find_output_clash(const std::vector<std::string>& paths) {
  const std::optional<FileId> standard[] = {standard_id(0), standard_id(1)};
  std::vector<std::optional<FileId>> ids;
  ids.reserve(paths.size());
  for (const std::string& path : paths) ids.push_back(path.empty() ? std::nullopt : file_id(path));
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (!ids[i]) continue;
    for (int fd = 0; fd <= 1; ++fd) {
      if (ids[i] == standard[fd]) return OutputClash{i, std::nullopt, fd};
    }
    for (std::size_t j = 0; j < i; ++j) {
      if (ids[j] == ids[i]) return OutputClash{j, i, -1};
    }
  }
  return std::nullopt;
}

}  // namespace frontends::outputs
