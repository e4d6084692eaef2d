#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <chrono>
#include <thread>

// The tests' side of the archive writer (archive_writer.cpp): the tests that start it include this.
// ARCHIVE_WRITER is the path of the executable, which CMake gives them.

// The archive writer as a child process whose APPDATA is the given folder.
class Writer {
public:
    Writer(const QString &appData, const QStringList &arguments)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("APPDATA"), appData);
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(ARCHIVE_WRITER), arguments);
    }

    ~Writer()
    {
        m_process.kill();
        m_process.waitForFinished();
    }

    // Reads until the writer has printed that line; false when it ended or 60 s went by first.
    bool waitFor(const char *line)
    {
        QDeadlineTimer deadline(std::chrono::seconds(60));
        while (!lines().contains(line)) {
            if (!m_process.waitForReadyRead(int(deadline.remainingTime())))
                return false;
            m_output += m_process.readAllStandardOutput();
        }
        return true;
    }

    // Lets the writer run for that long, reading what it prints meanwhile so that it never waits
    // on a full pipe.
    void runFor(std::chrono::microseconds duration)
    {
        using namespace std::chrono_literals;
        const auto end = std::chrono::steady_clock::now() + duration;
        for (auto left = end - std::chrono::steady_clock::now(); left > 0us;
             left = end - std::chrono::steady_clock::now()) {
            if (left > 2ms)
                m_process.waitForReadyRead(
                    int(std::chrono::duration_cast<std::chrono::milliseconds>(left - 1ms).count()));
            else
                std::this_thread::sleep_for(left);
        }
    }

    bool isRunning() const { return m_process.state() == QProcess::Running; }

    // SIGKILL, then every whole line the writer printed.
    QList<QByteArray> kill()
    {
        m_process.kill();
        m_process.waitForFinished();
        m_output += m_process.readAllStandardOutput();
        return lines();
    }

    bool finished() { return m_process.waitForFinished(60000) && m_process.exitCode() == 0; }

private:
    QList<QByteArray> lines() const
    {
        QList<QByteArray> whole = m_output.split('\n');
        whole.removeLast(); // the text after the last line break: empty, or a line cut short
        return whole;
    }

    QProcess m_process;
    QByteArray m_output;
};
