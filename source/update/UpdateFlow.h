#pragma once

#include "update/UpdateList.h"
#include "update/UpdateRules.h"
#include "update/UpdateTransfer.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <functional>
#include <memory>
#include <utility>

namespace voskar
{

// The update checker's states and decisions, without its looks: the update overlay owns one,
// draws its state and message, and fills the view hooks below. Everything here runs on the
// message thread except the fetch and the download, which run on update threads and hand
// their results back through asynchronous calls guarded by the alive token.
class UpdateFlow
{
public:
    enum State
    {
        idle = 0,
        checking = 1,
        available = 2,
        downloading = 3,
        upToDate = 4,
        failed = 5,
    };

    // Shared between the flow and its download thread.
    struct Job
    {
        std::atomic<juce::int64> bytesDone{0};
        std::atomic<bool> cancelled{false};
    };

    using FetchList = std::function<std::pair<juce::String, juce::String>()>;
    using DownloadFile = std::function<bool(const juce::URL&, const juce::File&, juce::int64,
                                            const std::function<bool(juce::int64)>&)>;
    using StartThread = std::function<bool(std::function<void()>)>;

    UpdateFlow();
    ~UpdateFlow();

    UpdateFlow(const UpdateFlow&) = delete;
    UpdateFlow& operator=(const UpdateFlow&) = delete;

    // Settings, set once before any check.
    juce::String currentVersion{"1.2.0"};
    int installKind = kdv::update::plugIn;
    juce::String listUrl, downloadBaseUrl, productPageUrl, publicKeyText;
    juce::String listPrefix{kdv::update::buildEndpoints.listPrefix};
    juce::File tempRoot;

    // What the owner provides; every hook may stay empty.
    std::function<juce::String()> getSkipVersion;
    std::function<void(const juce::String&)> setSkipVersion;
    std::function<void()> onChecked;
    std::function<bool()> mayShowNow;
    std::function<bool(const juce::File&)> launchInstaller;
    std::function<int(const juce::File&)> checkSignature;
    std::function<void()> openProductPage;
    FetchList fetchList;       // by default the list at listUrl, as it was when the check began
    DownloadFile downloadFile; // by default kdv::update::downloadToFile
    StartThread startThread;   // by default kdv::update::launchUpdateThread

    // View hooks for the overlay.
    std::function<void()> onPresent, onHide, onStateChanged, onMessageChanged;
    std::function<void(bool running)> onProgressTimer;

    int getState() const { return state; }
    const kdv::update::UpdateInfo& getOffered() const { return offered; }
    const juce::String& getMessage() const { return message; }
    bool isMessageError() const { return messageIsError; }
    bool isShown() const { return shown; }
    bool isPendingShow() const { return pendingShow; }
    bool isCheckRunning() const { return checkRunning; }
    std::shared_ptr<Job> getJob() const { return job; }

    void check(bool manual);
    void listFetched(const juce::String& listText, const juce::String& signatureText, bool manual);

    void update();
    void downloadFinished(int code, const juce::File& installerFile);
    void cancelDownload();

    void presentIfPending();
    void dismiss();
    void skipThisVersion();

    // What one download thread works on: copies taken when the download began.
    struct DownloadRequest
    {
        DownloadFile downloadFile;
        std::shared_ptr<Job> job;
        kdv::update::UpdateInfo offered;
        juce::File tempRoot;
        std::function<int(const juce::File&)> checkSignature;
        juce::URL url;
    };
    struct DownloadOutcome
    {
        int code = kdv::update::downloadFailed;
        juce::File installerFile;
    };
    static DownloadOutcome runDownloadJob(const DownloadRequest& request);

private:
    int state = idle;
    kdv::update::UpdateInfo offered;
    juce::String message;
    bool messageIsError = false;
    bool shown = false;
    bool pendingShow = false;
    bool checkRunning = false;
    bool manualRequested = false;
    std::shared_ptr<Job> job;
    std::shared_ptr<bool> aliveToken = std::make_shared<bool>(true);

    void setState(int newState);
    void setMessage(const juce::String& text, bool isError);
    void present();
    void hide();
    void fetchArrived(const juce::String& listText, const juce::String& signatureText);
    FetchList fetchForThread() const;
};

} // namespace voskar
