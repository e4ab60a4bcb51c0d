#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTest>
#include <QThread>
#include <functional>

// A writer that runs as a child of this test program (one of its own tests, chosen by a filter)
// and is killed at ever later moments of its writing, so that every moment of a write is met.
namespace orvane::testing {

// In the child: the folder the parent gave it, or empty when the test runs on its own.
inline QString killedWriterFolder() { return qEnvironmentVariable("ORVANE_KILLED_WRITER_FOLDER"); }

// In the child: tells the parent that the first write has been done.
inline void killedWriterStarted(const QString& folder) {
    QFile marker(folder + QStringLiteral("/writer-started"));
    marker.open(QIODevice::WriteOnly);
}

// Runs the child `rounds` times on `folder`, killing it once it has started writing after a delay
// that grows evenly from 0 to `maxDelayUs` microseconds; after each kill calls `check` with that
// delay. Stops at the first failure.
inline void killWriterAtSweptMoments(const char* childTest, const QString& folder, int rounds, int maxDelayUs,
                                     const std::function<void(int)>& check) {
    const QString marker = folder + QStringLiteral("/writer-started");
    for (int round = 0; round < rounds; ++round) {
        const int delay = static_cast<int>(static_cast<long long>(maxDelayUs) * round / rounds);
        QFile::remove(marker);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ORVANE_KILLED_WRITER_FOLDER"), folder);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=") + QString::fromLatin1(childTest)});
        ASSERT_TRUE(child.waitForStarted());
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return QFile::exists(marker) || child.state() == QProcess::NotRunning; }, 60000));
        QThread::usleep(static_cast<unsigned long>(delay));
        ASSERT_EQ(child.state(), QProcess::Running) << child.readAll().toStdString();
        child.kill();
        ASSERT_TRUE(child.waitForFinished());
        check(delay);
        if (::testing::Test::HasFailure()) return;
    }
}

}  // namespace orvane::testing
