// Waits for a program to read a file, for the tests of programs that read their settings
// on each change they follow and say nothing else.
#ifndef BIVISOR_TESTS_SUPPORT_READ_WATCH_H
#define BIVISOR_TESTS_SUPPORT_READ_WATCH_H

#include <string>

namespace testsupport {

// The number of times a file in `folder` called `name` has been read to its end (opened
// for reading and closed), counted from the watch's start without polling: a program that
// reads its settings on each change it follows says so by reading them.
class ReadWatch {
public:
	ReadWatch(const std::string& folder, const std::string& name);
	~ReadWatch();

	ReadWatch(const ReadWatch&) = delete;
	ReadWatch& operator=(const ReadWatch&) = delete;

	// Waits until the file has been read more than `count` times in all; false when
	// `timeoutSeconds` passed first.
	bool WaitForMore(int count, int timeoutSeconds = 30);
	int Reads() const { return fReads; }

private:
	void _Take(int timeoutMs);

	int fFd = -1;
	std::string fName;
	int fReads = 0;
};

}	// namespace testsupport

#endif
