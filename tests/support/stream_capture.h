#pragma once

// Header only, like the other helpers that only some tests use.

#include <QString>

#include <ostream>
#include <sstream>

// Captures what is written to a standard stream (std::cout, std::cerr) while it lives.
class StreamCapture {
public:
    explicit StreamCapture(std::ostream &stream) : m_stream(stream), m_previous(stream.rdbuf(m_buffer.rdbuf())) { }
    ~StreamCapture() { m_stream.rdbuf(m_previous); }
    StreamCapture(const StreamCapture &) = delete;
    StreamCapture &operator=(const StreamCapture &) = delete;

    QString text() const { return QString::fromStdString(m_buffer.str()); }

private:
    std::ostream &m_stream;
    std::ostringstream m_buffer;
    std::streambuf *m_previous;
};
