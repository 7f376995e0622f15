#pragma once

#include <string>
#include <vector>

// The facts a soak process writes down as they happen, to a file that
// outlives a kill. Each line is one write(2) to a file opened for appending,
// so a process killed at any moment leaves only whole lines behind.
class SoakRecord {
public:
    explicit SoakRecord(const std::string& path);
    ~SoakRecord();
    SoakRecord(const SoakRecord&) = delete;
    SoakRecord& operator=(const SoakRecord&) = delete;

    void add(const std::string& line);
    // Every line of the file, oldest first.
    static std::vector<std::string> lines(const std::string& path);

private:
    int fd = -1;
};
