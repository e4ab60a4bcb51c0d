/*
 * Turns a settings write result into a message for the user and shows it in a box with the
 * failure's style and title. reportTooLarge instead checks a file's size before it is read.
 */
#include "program/WriteFailure.h"

#include "files/WholeFile.h"

#include <QDir>

namespace orvane::core {

// Done gives empty text. TooLarge falls back to the failed text when no tooLarge text was given.
QString WriteFailure::textFor(ini::Stored stored) const {
    switch (stored) {
        case ini::Stored::Done:
            return {};
        case ini::Stored::TooLarge:
            if (!tooLarge.isEmpty()) return tooLarge;
            break;
        case ini::Stored::Failed:
            break;
    }
    return failed;
}

void WriteFailure::show(services::MessageBoxes& boxes, QWidget* owner, const QString& text) const {
    boxes.show(owner, text, style, title);
}

bool reportWrite(services::MessageBoxes& boxes, QWidget* owner, ini::Stored stored, const WriteFailure& failure) {
    if (stored == ini::Stored::Done) return true;
    failure.show(boxes, owner, failure.textFor(stored));
    return false;
}

// Integer division turns the limit into whole megabytes, rounding down any remainder.
QString settingsFileTooLargeText(const QString& file) {
    return QStringLiteral("设置文件“%1”超过 %2 MB，文件过大，无法读取！")
        .arg(QDir::toNativeSeparators(file))
        .arg(files::SettingsFileLimit / (1024 * 1024));
}

bool reportTooLarge(services::MessageBoxes& boxes, QWidget* owner, const QString& file) {
    if (!ini::isTooLarge(file)) return false;
    // A default WriteFailure supplies the information icon and the default title.
    WriteFailure().show(boxes, owner, settingsFileTooLargeText(file));
    return true;
}

}  // namespace orvane::core
