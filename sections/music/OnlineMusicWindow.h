#pragma once

#include "music/MusicWindowHost.h"

#include <QTimer>
#include <QWidget>

class QWebEnginePage;
class QWebEngineProfile;
class QWebEngineView;

namespace orvane::web {

// A web music player in a browser box, under a banner of recommended-software links. A cover with
// a loading message hides the browser until the page has loaded, or says that it could not be.
class OnlineMusicWindow : public QWidget {
    Q_OBJECT
public:
    explicit OnlineMusicWindow(const MusicWindowHost& host, QWidget* parent = nullptr);
    // Releases the page and its profile, and with them the engine's page process.
    ~OnlineMusicWindow() override;

    void OnlineMusicWindowCreated();
    void OnlineMusicLoadTimerTick();
    void OnlineMusicHideButtonClick();
    void OnlineMusicExpandButtonClick();
    // The sponsor labels, by their row in the sponsor table.
    void openSponsorLink(int row);

    QTimer& loadTimer() { return loadTimer_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* unit(const char* name) const;

    std::function<void(const QString&)> openAddress_;
    QWebEngineProfile* profile_ = nullptr;
    QWebEnginePage* page_ = nullptr;
    QWebEngineView* browser_ = nullptr;
    QTimer loadTimer_;
    QTimer uncoverTimer_;
    QTimer loadDeadline_;
    enum class PageLoad { Loading, Loaded, Failed, TimedOut };
    PageLoad pageLoad_ = PageLoad::Loading;
};

}  // namespace orvane::web
