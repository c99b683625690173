/*
 * Takes an update from the list check to the start of the installer as a state machine. check()
 * leads through fetchArrived() to listFetched(), which parses the signed list and may offer a
 * version; update() downloads that version and downloadFinished() launches it. Fetch and download
 * run through startThread and hand their results to the message thread with callAsync. Each posted
 * result first tests a weak copy of aliveToken, so it is dropped once the flow is gone. The shared
 * Job carries the progress count and the cancel flag between the threads.
 */
#include "update/UpdateFlow.h"

#include "platform/UpdatePlatform.h"
#include "ui/toolkit/Localisation.h"
#include "update/UpdateThreads.h"
#include "update/Versions.h"

#include <juce_events/juce_events.h>

namespace voskar
{
namespace
{

using namespace kdv::update;

// The default fetch reads the flow's list address, so it is only called on the message
// thread; a check hands its thread a copy holding the address as it was when the check began.
struct DefaultListFetch
{
    const UpdateFlow* flow;
    std::pair<juce::String, juce::String> operator()() const
    {
        return fetchUpdateList(flow->listUrl);
    }
};

// The message of a download's result, translated, and whether it is drawn as an error.
std::pair<juce::String, bool> resultMessage(int code, bool installerStarted)
{
    switch (code)
    {
    case ready:
        if (installerStarted)
            return {tr("The installer has started. VOSKAR closes now and starts again when it "
                       "is done."),
                    false};
        return {tr("The installer could not be started. Nothing was changed."), true};
    case downloadFailed:
        return {tr("The download did not finish. Check the internet connection and try again."),
                true};
    case fileMismatch:
        return {tr("The downloaded file is not the one the signed list names: it was "
                   "incomplete or changed on the way. Nothing was installed."),
                true};
    case signatureRefused:
        return {tr("The update is not signed by KELDORANVISTRUM: it was not installed."), true};
    case revocationUnchecked:
        return {tr("The update's signature could not be checked: Windows could not reach the "
                   "certificate service. Nothing was installed. Try again later."),
                true};
    case folderFailed:
        return {tr("The update could not be saved in the temporary folder. Nothing was "
                   "installed."),
                true};
    default:
        return {tr("The download was cancelled."), false};
    }
}

} // namespace

// DefaultListFetch keeps a pointer to this flow rather than an address, so listUrl can still be
// set after construction.
UpdateFlow::UpdateFlow()
    : tempRoot(defaultUpdateTempRoot())
    , fetchList(DefaultListFetch{this})
    , downloadFile([](const juce::URL& url, const juce::File& target, juce::int64 size,
                      const std::function<bool(juce::int64)>& progress) {
        return downloadToFile(url, target, size, progress);
    })
    , startThread(launchUpdateThread)
{
}

// The flag asks a running download to stop at its next progress call, and the reset token makes
// results still queued for the message thread drop out. Nothing here waits for the threads to end.
UpdateFlow::~UpdateFlow()
{
    if (job != nullptr)
        job->cancelled = true;
    aliveToken.reset();
}

// The value is stored before the callback runs, so a listener that reads the flow sees the new
// state.
void UpdateFlow::setState(int newState)
{
    state = newState;
    if (onStateChanged)
        onStateChanged();
}

void UpdateFlow::setMessage(const juce::String& text, bool isError)
{
    message = text;
    messageIsError = isError;
    if (onMessageChanged)
        onMessageChanged();
}

void UpdateFlow::present()
{
    shown = true;
    if (onPresent)
        onPresent();
}

void UpdateFlow::hide()
{
    shown = false;
    if (onHide)
        onHide();
}

UpdateFlow::FetchList UpdateFlow::fetchForThread() const
{
    // target() recognises the default fetch by its type. Passing that one on would take its
    // pointer to this flow into the thread, so a lambda holding only the address replaces it; any
    // other fetch is handed over as it is.
    if (fetchList.target<DefaultListFetch>() != nullptr)
        return [url = listUrl] { return fetchUpdateList(url); };
    return fetchList;
}

void UpdateFlow::check(bool manual)
{
    if (installKind == packaged || !fetchList)
        return;
    // A download keeps its state and offer; a manual request then only brings it into view.
    if (state == downloading)
    {
        if (manual)
            present();
        return;
    }
    if (manual)
    {
        pendingShow = false;
        setMessage({}, false);
        setState(checking);
        present();
        // Kept as a member so that a manual request made while an automatic fetch is running turns
        // that fetch's answer into a manual one.
        manualRequested = true;
    }
    if (checkRunning)
        return; // the running fetch answers this request too

    checkRunning = true;
    std::weak_ptr<bool> alive = aliveToken;
    auto fetch = fetchForThread();
    // On the new thread only fetch() runs; self is first used in the posted part, after the token
    // has shown that the flow still exists.
    auto work = [fetch, alive, self = this] {
        auto texts = fetch();
        juce::MessageManager::callAsync([alive, self, texts] {
            if (alive.lock() != nullptr)
                self->fetchArrived(texts.first, texts.second);
        });
    };
    const bool started = startThread && startThread(std::move(work));
    // No thread, no fetch: the same as a list that could not be read.
    if (!started)
        fetchArrived({}, {});
}

// Both flags are cleared before the result is handled, so a callback raised by listFetched() can
// already start another check.
void UpdateFlow::fetchArrived(const juce::String& listText, const juce::String& signatureText)
{
    checkRunning = false;
    const bool manual = manualRequested;
    manualRequested = false;
    listFetched(listText, signatureText, manual);
}

void UpdateFlow::listFetched(const juce::String& listText, const juce::String& signatureText,
                             bool manual)
{
    // update() may have been called on an earlier offer while an automatic fetch was running. The
    // late list is dropped so that state and offered stay those of the download.
    if (state == downloading)
        return;

    std::optional<UpdateInfo> info;
    if (listText.isNotEmpty())
        info = parseSignedList(listText, signatureText, publicKeyText, listPrefix);

    // Empty text means the fetch failed, while text without info means parseSignedList() did not
    // accept it, hence the two messages. An automatic check stays silent, and an offer made
    // earlier remains available.
    if (!info)
    {
        if (manual)
        {
            setMessage(listText.isNotEmpty()
                           ? tr("The update list on the website could not be verified, so no "
                                "update is offered.")
                           : tr("The update list could not be read. Check the internet "
                                "connection and try again."),
                       true);
            setState(failed);
            present();
        }
        else if (state == checking)
            setState(idle);
        return;
    }

    if (onChecked)
        onChecked();
    const auto skipVersion = getSkipVersion ? getSkipVersion() : juce::String();

    switch (offerDecision(info->version, currentVersion, skipVersion, manual))
    {
    case offer:
        offered = *info;
        setMessage({}, false);
        setState(available);
        if (manual || shown || !mayShowNow || mayShowNow())
            present();
        else
            pendingShow = true;
        break;
    case skipped:
        if (state == checking)
            setState(idle);
        break;
    default:
        if (manual)
        {
            setMessage({}, false);
            setState(upToDate);
            present();
        }
        else if (state == checking)
            setState(idle);
        break;
    }
}

void UpdateFlow::update()
{
    if (state != available)
        return;
    // Only this kind of installation downloads here. The others are sent to the product page, and
    // since dismiss() leaves available alone, the offer can be shown again.
    if (installKind != installer)
    {
        if (openProductPage)
            openProductPage();
        dismiss();
        return;
    }
    if (!downloadFile)
        return;

    job = std::make_shared<Job>();
    setMessage({}, false);
    setState(downloading);
    if (onProgressTimer)
        onProgressTimer(true);

    // The thread works from this request and not from the flow's members. The file name is joined
    // to downloadBaseUrl without a separator, so the base has to end with its own slash.
    DownloadRequest request{downloadFile,   job,
                            offered,        tempRoot,
                            checkSignature, juce::URL(downloadBaseUrl + offered.file)};
    std::weak_ptr<bool> alive = aliveToken;
    auto work = [request, alive, self = this] {
        const auto outcome = runDownloadJob(request);
        juce::MessageManager::callAsync([alive, self, outcome, job = request.job] {
            // A cancelled or replaced download's result is dropped.
            if (alive.lock() != nullptr && self->job == job)
                self->downloadFinished(outcome.code, outcome.installerFile);
        });
    };
    const bool started = startThread && startThread(std::move(work));
    if (!started)
        downloadFinished(downloadFailed, {});
}

UpdateFlow::DownloadOutcome UpdateFlow::runDownloadJob(const DownloadRequest& request)
{
    // A generator of its own: the shared one is not safe to use from this thread.
    juce::Random random;
    const auto folderName =
        juce::String::toHexString(static_cast<juce::uint64>(random.nextInt64()));
    const auto folder = request.tempRoot.getChildFile(folderName);
    DownloadOutcome outcome{downloadFailed, folder.getChildFile(request.offered.file)};

    // Clears what earlier downloads left behind, before the root is created anew; an unset root
    // has an empty path and is passed over.
    if (request.tempRoot.getFullPathName().isNotEmpty())
        request.tempRoot.deleteRecursively();
    if (!createPrivateFolder(request.tempRoot) || !folder.createDirectory().wasOk())
    {
        outcome.code = folderFailed;
        return outcome;
    }

    auto& job = *request.job;
    // The callback publishes the byte count through the job and returns false once cancelled is
    // set, which tells the download to stop.
    const bool downloaded = request.downloadFile &&
                            request.downloadFile(request.url, outcome.installerFile,
                                                 request.offered.size, [&job](juce::int64 done) {
                                                     job.bytesDone = done;
                                                     return !job.cancelled.load();
                                                 });

    // Cancellation is tested first, because a download stopped that way can also come back as not
    // downloaded and would then be reported as a connection problem.
    if (job.cancelled)
        outcome.code = cancelled;
    else if (!downloaded)
        outcome.code = downloadFailed;
    else if (!request.offered.matchesFile(outcome.installerFile))
        outcome.code = fileMismatch;
    else
    {
        const int verdict =
            request.checkSignature ? request.checkSignature(outcome.installerFile) : accepted;
        outcome.code = verdict == refused                ? signatureRefused
                       : verdict == revocationNotChecked ? revocationUnchecked
                                                         : ready;
    }

    // The folder survives only for ready; after any other code installerFile names a file that is
    // gone.
    if (outcome.code != ready)
        folder.deleteRecursively();
    return outcome;
}

void UpdateFlow::downloadFinished(int code, const juce::File& installerFile)
{
    if (onProgressTimer)
        onProgressTimer(false);
    job.reset();
    if (state != downloading)
        return;
    // The state goes back to available whatever the code, so update() can be called again after a
    // failure.
    setState(available);
    // The chain stops at the first false part: a failed download never reaches launchInstaller,
    // and an unset launchInstaller counts as an installer that did not start.
    const bool started = code == ready && launchInstaller && launchInstaller(installerFile);
    const auto [text, isError] = resultMessage(code, started);
    setMessage(text, isError);
}

void UpdateFlow::cancelDownload()
{
    if (state != downloading)
        return;
    if (job != nullptr)
        job->cancelled = true;
    // With the job dropped, the thread's later result no longer matches and is ignored, so the
    // timer, state and message are settled here without waiting for it.
    job.reset();
    if (onProgressTimer)
        onProgressTimer(false);
    setState(available);
    setMessage(tr("The download was cancelled."), false);
}

// Shows an offer that listFetched() held back. While mayShowNow() still refuses, pendingShow stays
// set, so a later call can try again.
void UpdateFlow::presentIfPending()
{
    if (!pendingShow || state != available)
        return;
    if (mayShowNow && !mayShowNow())
        return;
    pendingShow = false;
    present();
}

// Cancelling a download ends in available, and available itself is kept, so the offer outlives the
// closing; other states return to idle. With manualRequested cleared, a fetch still running
// finishes as an automatic one.
void UpdateFlow::dismiss()
{
    pendingShow = false;
    manualRequested = false;
    if (state == downloading)
        cancelDownload();
    else if (state != available)
        setState(idle);
    hide();
}

// The version is stored only while it is on offer; later checks read it back through
// getSkipVersion and pass it to offerDecision().
void UpdateFlow::skipThisVersion()
{
    if (state == available && setSkipVersion)
        setSkipVersion(offered.version);
    setState(idle);
    pendingShow = false;
    manualRequested = false;
    hide();
}

} // namespace voskar
