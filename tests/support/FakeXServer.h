// A listener on 127.0.0.1 standing in for an X display that misbehaves, so that nothing but
// the test's own socket is ever touched: its name is "127.0.0.1:N" for the port 6000 + N
// that the kernel gave it.
//
// Silent: the kernel accepts connections into the backlog, and nothing is ever said.
// The others take the first connection and read the 12-byte setup request. Answering: a whole
// setup answer (a refusal without a reason). Stalling: the start of an answer that promises
// more, which never comes. Babbling: 8 bytes that no X server sends. Hanging up: the
// connection is closed at once.
#ifndef BIVISOR_TESTS_SUPPORT_FAKE_X_SERVER_H
#define BIVISOR_TESTS_SUPPORT_FAKE_X_SERVER_H

#include <string>
#include <thread>

namespace testsupport {

class FakeXServer {
public:
	enum Behaviour { kSilent, kAnswering, kStalling, kBabbling, kHangingUp };

	explicit FakeXServer(Behaviour behaviour);
	~FakeXServer();

	FakeXServer(const FakeXServer&) = delete;
	FakeXServer& operator=(const FakeXServer&) = delete;

	std::string DisplayName() const;

	// The name of a port that was bound and closed again, which refuses connections.
	static std::string RefusingDisplayName();

private:
	void _Serve(Behaviour behaviour);

	int fListener = -1;
	int fPort = 0;
	std::thread fServer;
};

}	// namespace testsupport

#endif
