/*
 * Listens on a loopback port that the kernel picks and, for each behaviour but the silent one,
 * plays a single scripted X setup exchange on a thread. The socket is listening before the
 * constructor returns, so a client can connect at once, even if the thread has not reached accept
 * yet. One connection is served, then the thread ends.
 */
#include "FakeXServer.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

namespace {

const int kFirstTcpPort = 6000;


int
Listen(int* port)
{
	int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
	sockaddr_in address = {};
	address.sin_family = AF_INET;
	address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
	socklen_t length = sizeof(address);
	if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0
		|| listen(fd, 8) != 0
		|| getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
		throw std::runtime_error(std::string("cannot listen on 127.0.0.1: ") + strerror(errno));
	*port = ntohs(address.sin_port);
	if (*port <= kFirstTcpPort)
		throw std::runtime_error("the kernel gave a port below the X range");
	return fd;
}


std::string
NameOf(int port)
{
	return "127.0.0.1:" + std::to_string(port - kFirstTcpPort);
}


// Gives up quietly at end of file or on an error, so a client that leaves early ends the wait.
void
ReadExactly(int fd, size_t count)
{
	char buffer[64];
	while (count > 0) {
		ssize_t got = read(fd, buffer, std::min(count, sizeof(buffer)));
		if (got <= 0)
			return;
		count -= size_t(got);
	}
}

}	// namespace


FakeXServer::FakeXServer(Behaviour behaviour)
{
	fListener = Listen(&fPort);
	if (behaviour != kSilent)
		fServer = std::thread(&FakeXServer::_Serve, this, behaviour);
}


// Shutting the listener down wakes an accept that never got a connection.
FakeXServer::~FakeXServer()
{
	shutdown(fListener, SHUT_RDWR);
	if (fServer.joinable())
		fServer.join();
	// Closed after the join, so the thread cannot be left using a descriptor number that was
	// reused.
	close(fListener);
}


std::string
FakeXServer::DisplayName() const
{
	return NameOf(fPort);
}


std::string
FakeXServer::RefusingDisplayName()
{
	int port = 0;
	close(Listen(&port));
	return NameOf(port);
}


void
FakeXServer::_Serve(Behaviour behaviour)
{
	int connection = accept4(fListener, nullptr, nullptr, SOCK_CLOEXEC);
	if (connection < 0)
		return;
	// Status, reason length, protocol 11.0, then the 4-byte units that follow.
	const unsigned char answers[][8] = {
		{0, 0, 11, 0, 0, 0, 0, 0},
		{0, 0, 11, 0, 0, 0, 100, 0},
		{7, 7, 7, 7, 7, 7, 7, 7},
	};
	if (behaviour != kHangingUp) {
		ReadExactly(connection, 12);
		// Rows follow the enum: kAnswering is row 0, kStalling row 1, kBabbling row 2. Reordering
		// either one breaks the match.
		const unsigned char* answer = answers[behaviour - kAnswering];
		// Keeps the connection open until the client sends more or closes, so a stalled client
		// sees silence and not an end of file. The destructor's join waits for this too.
		if (write(connection, answer, 8) == 8)
			ReadExactly(connection, 1);
	}
	close(connection);
}

}	// namespace testsupport
