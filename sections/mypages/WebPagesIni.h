#pragma once

#include <QString>
#include <utility>

namespace orvane::webpages {

// The slots' settings file, "\dll\TJ.dll" under the program folder: section "w" with the address
// of slot N under "w<N>" and its caption under "t<N>". Every access opens the file anew.
class WebPagesIni {
public:
    static constexpr int SlotCount = 56;

    explicit WebPagesIni(QString programFolder) : programFolder_(std::move(programFolder)) {}

    QString address(int slot) const;
    QString caption(int slot) const;
    // Stores the slot's address and caption together in one write of the file: both or neither.
    // A value holding a line break is refused: it would add lines of its own to the file.
    bool setSlot(int slot, const QString& address, const QString& caption) const;

    static QString clearedAddress() { return QStringLiteral("about:blank"); }
    static QString clearedCaption() { return QStringLiteral("请添加网页"); }

private:
    QString file() const;
    QString programFolder_;
};

}  // namespace orvane::webpages
