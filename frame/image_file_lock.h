// One press's write of the image file and its read-back, as one step
// against the other instances of the program: each instance writes the same
// file (d:S.bmp, or S.bmp in its directory), and a read-back that comes
// after another instance's write would show that instance's code.
#ifndef KV25TIME_IMAGE_FILE_LOCK_H
#define KV25TIME_IMAGE_FILE_LOCK_H

#include <chrono>

class ImageFileLock {
public:
    // A press takes milliseconds; this long, another instance hangs.
    static constexpr std::chrono::milliseconds kLongestWait{3000};

    // Waits up to longestWait for another instance to finish its step.
    explicit ImageFileLock(const char* imageFile, std::chrono::milliseconds longestWait = kLongestWait);
    ~ImageFileLock();
    ImageFileLock(const ImageFileLock&) = delete;
    ImageFileLock& operator=(const ImageFileLock&) = delete;

    // False when another instance held the file all that time.
    bool Held() const { return m_held; }

private:
    bool m_held = false;
#ifdef _WIN32
    void* m_mutex = nullptr;
#else
    int m_directory = -1;
#endif
};

#endif
