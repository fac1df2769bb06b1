/*
 * Binds a loopback socket in the constructor, then runs serve() on a thread that handles one
 * connection at a time: it reads up to the blank line, stores the request line for requests(), and
 * answers. The destructor sets m_stop, which both polling loops look at again after at most 50 ms,
 * and joins the thread before it closes any socket.
 */
#pragma once

// A one-thread HTTP server on 127.0.0.1 for the update check's tests: it
// answers every request with one fixed response, or, when silent, takes the
// connection and never answers.

#include <boost/thread/mutex.hpp>
#include <boost/thread/thread.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <vector>

namespace Corvane {
namespace TEST {

class LoopbackHttpServer {
public:
    // status 0: accept and stay silent.
    LoopbackHttpServer(int status, const std::string& body) : m_status(status), m_body(body)
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // The port is still 0 here, so bind picks a free one and getsockname writes it back into
        // address. If any step fails, m_port stays 0 and no thread starts.
        if (m_listener < 0 ||
            ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(m_listener, 8) != 0 ||
            ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
        m_thread = boost::thread([this] { serve(); });
    }
    ~LoopbackHttpServer()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        // Connections stay open until now, so a client of a silent server meets no answer rather
        // than a closed connection.
        for (int connection : m_connections)
            ::close(connection);
        if (m_listener >= 0)
            ::close(m_listener);
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // "http://127.0.0.1:port", or "" when the server could not start.
    std::string address() const
    {
        return m_port ? "http://127.0.0.1:" + std::to_string(m_port) : "";
    }
    // The request lines received, e.g. "GET /support/versions.xml HTTP/1.1".
    std::vector<std::string> requests() const
    {
        boost::mutex::scoped_lock lock(m_mutex);
        return m_requests;
    }

private:
    void serve()
    {
        while (!m_stop) {
            pollfd waiting{m_listener, POLLIN, 0};
            if (::poll(&waiting, 1, 50) <= 0)
                continue;
            const int connection = ::accept(m_listener, nullptr, nullptr);
            if (connection < 0)
                continue;
            m_connections.push_back(connection);
            const std::string request = readRequest(connection);
            {
                // Stored before the answer goes out, so a client that has its response finds its
                // request in requests(). Without a line end the whole text is kept, which is empty
                // if the client closed at once.
                boost::mutex::scoped_lock lock(m_mutex);
                m_requests.push_back(request.substr(0, request.find("\r\n")));
            }
            if (m_status != 0)
                answer(connection);
        }
    }

    // The blank line may arrive split over two reads, so the search covers all the text so far. A
    // close, an error or a stop returns what has come.
    std::string readRequest(int connection)
    {
        std::string request;
        char buffer[1024];
        while (request.find("\r\n\r\n") == std::string::npos && !m_stop) {
            pollfd waiting{connection, POLLIN, 0};
            if (::poll(&waiting, 1, 50) <= 0)
                continue;
            const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            request.append(buffer, static_cast<size_t>(n));
        }
        return request;
    }

    // MSG_NOSIGNAL keeps a client that has already gone from ending the test process with SIGPIPE.
    // The shutdown ends the response, while the descriptor waits for the destructor.
    void answer(int connection)
    {
        const std::string response = "HTTP/1.1 " + std::to_string(m_status) +
                                     " Whatever\r\nContent-Type: text/xml\r\nContent-Length: " +
                                     std::to_string(m_body.size()) +
                                     "\r\nConnection: close\r\n\r\n" + m_body;
        ::send(connection, response.data(), response.size(), MSG_NOSIGNAL);
        ::shutdown(connection, SHUT_WR);
    }

    const int m_status;
    const std::string m_body;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::vector<int> m_connections;  // server thread only, until joined
    // Guards m_requests, which a test may read while the server thread adds to it.
    mutable boost::mutex m_mutex;
    std::vector<std::string> m_requests;
    boost::thread m_thread;
};

}  // namespace TEST
}  // namespace Corvane
