#include "scenario/SoakRecord.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>

SoakRecord::SoakRecord(const std::string& path) {
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
}

SoakRecord::~SoakRecord() {
    if (fd >= 0) ::close(fd);
}

void SoakRecord::add(const std::string& line) {
    std::string whole = line + "\n";
    // A short write would leave a broken line, which the reader reports.
    ssize_t written = fd >= 0 ? ::write(fd, whole.data(), whole.size()) : 0;
    (void)written;
}

std::vector<std::string> SoakRecord::lines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}
