#pragma once

#include "ini/IniFile.h"
#include "services/MessageBoxes.h"

#include <QString>
#include <utility>

class QWidget;

namespace orvane::core {

// What a settings write tells the user when it fails, and how: every settings write reports its
// failure through this.
struct WriteFailure {
    // The texts for a file that cannot be written and for one that is, or would become, over the
    // size limit (the first text when none is given), shown in a box of this style and title.
    WriteFailure(QString failed = {}, QString tooLarge = {},
                 services::MessageStyle style = services::MessageIcon::Information,
                 QString title = QStringLiteral("错误"))
        : failed(std::move(failed)), tooLarge(std::move(tooLarge)), style(style), title(std::move(title)) {}

    QString failed;
    QString tooLarge;
    services::MessageStyle style;
    QString title;

    // The text for a write's result; empty when the value was stored.
    QString textFor(ini::Stored stored) const;
    void show(services::MessageBoxes& boxes, QWidget* owner, const QString& text) const;
};

// Shows the failure a write met, if any; true when the value was stored.
bool reportWrite(services::MessageBoxes& boxes, QWidget* owner, ini::Stored stored, const WriteFailure& failure);

// What every reader of a settings file says when the file is over the size limit and so refused
// whole: the file by its full name.
QString settingsFileTooLargeText(const QString& file);
// Says so, in the box every settings failure uses, when the settings file is over the limit; true
// when it is.
bool reportTooLarge(services::MessageBoxes& boxes, QWidget* owner, const QString& file);

}  // namespace orvane::core
