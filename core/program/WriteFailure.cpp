#include "program/WriteFailure.h"

namespace orvane::core {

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

}  // namespace orvane::core
