// Under a real X server, a window that belongs to another, and every message box, tells the window
// manager whose it is (WM_TRANSIENT_FOR), which is what keeps it above its owner.

#include "services/MessageBoxes.h"
#include "services/linux/QtMessageBoxes.h"
#include "ui/SkinnedWindow.h"

#include <gtest/gtest.h>

#include <xcb/xcb.h>
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using orvane::ui::SkinnedWindow;

namespace {

// The window that X says the window belongs to; 0 when it names none.
xcb_window_t transientFor(const QWidget& window) {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11->connection();
    const xcb_get_property_cookie_t cookie = xcb_get_property(connection, 0, static_cast<xcb_window_t>(window.winId()),
                                                              XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    xcb_window_t owner = 0;
    if (reply && xcb_get_property_value_length(reply) == sizeof(xcb_window_t))
        owner = *static_cast<xcb_window_t*>(xcb_get_property_value(reply));
    free(reply);
    return owner;
}

class SkinnedWindowX11Test : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "needs a real X server";
        owner.setGeometry(100, 100, 300, 200);
        owner.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    }

    SkinnedWindow owner;
};

TEST_F(SkinnedWindowX11Test, AWindowWithAnOwnerIsTransientForItAndOneWithoutForNone) {
    SkinnedWindow secondary(&owner);
    secondary.setGeometry(150, 150, 100, 80);
    secondary.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&secondary));
    EXPECT_EQ(transientFor(secondary), static_cast<xcb_window_t>(owner.winId()));
    EXPECT_TRUE(secondary.windowFlags().testFlag(Qt::FramelessWindowHint));
    // The secondary window's own secondary window belongs to it, not to the first owner.
    SkinnedWindow third(&secondary);
    third.setGeometry(160, 160, 50, 40);
    third.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&third));
    EXPECT_EQ(transientFor(third), static_cast<xcb_window_t>(secondary.winId()));
    EXPECT_EQ(transientFor(owner), xcb_window_t(0));
}

// A message box shown for a window, or for a unit inside it, belongs to that window.
TEST_F(SkinnedWindowX11Test, AMessageBoxIsTransientForTheWindowItIsShownFor) {
    SkinnedWindow secondary(&owner);
    secondary.setGeometry(150, 150, 100, 80);
    auto* unit = new QWidget(&secondary);
    secondary.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&secondary));
    for (QWidget* shownFor : {static_cast<QWidget*>(&owner), static_cast<QWidget*>(&secondary), unit}) {
        xcb_window_t boxOwner = 0;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            if (QTest::qWaitForWindowExposed(box)) boxOwner = transientFor(*box);
            box->button(QMessageBox::Ok)->click();
        });
        orvane::services::QtMessageBoxes().show(shownFor, QStringLiteral("数据加载完毕"),
                                                orvane::services::MessageIcon::None);
        EXPECT_EQ(boxOwner, static_cast<xcb_window_t>(shownFor->window()->winId()));
    }
}

// The background and the outline are drawn at the screen's pixel density (the scaled run sets
// QT_SCALE_FACTOR=2), and the shape keeps the window's own pixels: a line half a window pixel wide
// fills one screen pixel of two, where a picture drawn at one and doubled would blur both.
TEST_F(SkinnedWindowX11Test, TheBackgroundIsDrawnAtTheScreensPixelDensity) {
    QTemporaryDir folder;
    const QString picture = folder.filePath(QStringLiteral("skin.svg"));
    QFile file(picture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30" viewBox="0 0 40 30">)"
        R"(<rect width="40" height="30" fill="#FF0000"/><path d="M2,0 H38 V2 H40 V30 H0 V2 H2 Z" fill="#FFFFFF"/>)"
        R"(<rect x="10" y="5" width="0.5" height="20" fill="#000000"/></svg>)");
    file.close();

    SkinnedWindow window;
    window.setBackgroundPicture(picture);
    window.applyShape();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const qreal ratio = window.devicePixelRatioF();
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        ASSERT_EQ(ratio, qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
    EXPECT_EQ(window.size(), QSize(40, 30));
    const QPixmap& background = window.backgroundPicture();
    EXPECT_EQ(background.devicePixelRatio(), ratio);
    EXPECT_EQ(background.size(), QSize(40, 30) * ratio);
    EXPECT_EQ(window.mask(), QRegion(2, 0, 36, 2) + QRegion(0, 2, 40, 28));
    if (ratio == 2) {
        const QImage image = background.toImage();
        EXPECT_EQ(image.pixel(20, 20), qRgb(0, 0, 0));
        EXPECT_EQ(image.pixel(21, 20), qRgb(255, 255, 255));
    }
}

}  // namespace
