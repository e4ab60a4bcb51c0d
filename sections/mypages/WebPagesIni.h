#pragma once

#include "ini/IniFile.h"
#include "paths/Paths.h"
#include "program/Settings.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace orvane::webpages {

// The slots' settings (core::settings::webPageAddress and webPageCaption). Every access opens the
// file anew.
class WebPagesIni {
public:
    static constexpr int SlotCount = core::settings::WebPageSlotCount;
    // The longest address the add box takes, in characters; the settings files' size limit leaves
    // room for every slot holding one of these and a caption at its limit.
    static constexpr int AddressLimit = 32767;
    static constexpr int CaptionLimitBytes = 10;

    explicit WebPagesIni(paths::Folders folders) : folders_(std::move(folders)) {}

    QString address(int slot) const;
    QString caption(int slot) const;
    // The captions of slots 1 to SlotCount from one read of the file; nothing when the file is over
    // the size limit.
    std::optional<QStringList> captions() const;
    // Stores the slot's address and caption together in one write of the file: both or neither.
    // A value holding a line break is refused: it would add lines of its own to the file. So is a
    // change that would take the file over the size its readers accept (TooLarge).
    ini::Stored setSlot(int slot, const QString& address, const QString& caption) const;
    QString fileName() const;

    static QString clearedAddress() { return QStringLiteral("about:blank"); }
    static QString clearedCaption() { return QStringLiteral("请添加网页"); }

private:
    paths::Folders folders_;
};

}  // namespace orvane::webpages
