#pragma once

#include <QString>
#include <QTemporaryDir>

namespace orvane::testing {

// A temporary folder that disappears with the test, with helpers to place files in it.
class TempFolder {
public:
    TempFolder();
    QString path() const { return dir_.path(); }
    QString file(const QString& relative) const;
    // Writes bytes to a file below the folder, creating its folders.
    QString write(const QString& relative, const QByteArray& bytes) const;
    QByteArray read(const QString& relative) const;
    QString makeFolder(const QString& relative) const;

private:
    QTemporaryDir dir_;
};

}  // namespace orvane::testing
