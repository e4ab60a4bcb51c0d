#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QThread>
#include <functional>

// A writer from the test writers program (ORVANE_TEST_WRITERS, built beside the tests), killed at
// ever later moments of its writing, so that every moment of a write is met.
namespace orvane::testing {

// Runs the writer's command on `folder` `rounds` times, killing it once it has started writing
// (it leaves folder/writer-started after its first write) after a delay that grows evenly from 0
// to `maxDelayUs` microseconds; after each kill calls `check` with that delay. Stops at the first
// failure.
inline void killWriterAtSweptMoments(const QString& command, const QString& folder, int rounds, int maxDelayUs,
                                     const std::function<void(int)>& check) {
    const QString marker = folder + QStringLiteral("/writer-started");
    for (int round = 0; round < rounds; ++round) {
        const int delay = static_cast<int>(static_cast<long long>(maxDelayUs) * round / rounds);
        QFile::remove(marker);
        QProcess child;
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QStringLiteral(ORVANE_TEST_WRITERS), {command, folder});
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
