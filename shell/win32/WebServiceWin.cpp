/*
 * Fetches a URL with WinINet on a worker thread and hands the result back to the thread that
 * asked, through a message-only window. DownloadToStream does the transfer: one session with fixed
 * timeouts, a check of the HTTP status, then block reads that stop past a size limit. Download
 * creates the window on first use, fills a heap TDownloadJob and starts DownloadThread. The thread
 * stores the outcome in the job and posts the job's pointer to the window. TDownloadWindow then
 * takes ownership and calls the job's callback from the message loop. WinInetErrorText turns error
 * codes into the text of every raised Exception.
 */
#include "shell/win32/WebServiceWin.h"

#include <wininet.h>

#include <utility>
#include <vector>

#include "foundation/Exceptions.h"
#include "foundation/win32/Window.h"
#include "foundation/win32/WinPaths.h"
#include "shell/win32/AppStartup.h"

namespace quillora {

namespace {

// Applied to each of the five timeout options set in DownloadToStream.
constexpr DWORD NetworkTimeout = 6000;
constexpr DWORD ReadBlockSize = 4096;
// The worker's message to the download window: lParam is the finished job.
constexpr UINT WM_DOWNLOADED = WM_APP + 0x71;

// Closes a WinINet handle when it leaves scope; it cannot be copied, so each handle is closed
// once.
class TInternetHandle {
public:
    explicit TInternetHandle(HINTERNET handle) : handle_(handle) {}
    ~TInternetHandle()
    {
        // A failed open leaves a null handle, which is not closed.
        if (handle_) InternetCloseHandle(handle_);
    }
    TInternetHandle(const TInternetHandle&) = delete;
    TInternetHandle& operator=(const TInternetHandle&) = delete;
    HINTERNET Get() const { return handle_; }

private:
    HINTERNET handle_;
};

// Drops trailing CR, LF and spaces, so "Timed out\r\n" becomes "Timed out" before it is joined
// into an exception text.
String TrimmedMessage(const wchar_t* text)
{
    String message = FromWide(text, wcslen(text));
    while (!message.empty() && (message.back() == u'\r' || message.back() == u'\n' || message.back() == u' '))
        message.pop_back();
    return message;
}

// Marked noreturn so the failing branches in DownloadToStream need no return path after it.
[[noreturn]] void RaiseOpenError(const String& url, DWORD error)
{
    throw Exception(u"Can't open URL: " + url + u"\r\n" + WinInetErrorText(error));
}

} // namespace

String WinInetErrorText(DWORD error)
{
    wchar_t* buffer = nullptr;
    DWORD flags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_FROM_SYSTEM;
    HMODULE wininet = GetModuleHandleW(L"wininet.dll");
    // WinINet codes come from wininet.dll's message table, which is searched only when that module
    // is loaded; FORMAT_MESSAGE_FROM_SYSTEM stays set as the second source.
    if (wininet) flags |= FORMAT_MESSAGE_FROM_HMODULE;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the call receives the address of `buffer` and allocates
    // the text itself; LocalFree releases it below.
    DWORD length = FormatMessageW(flags, wininet, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    String message;
    if (length && buffer) message = TrimmedMessage(buffer);
    if (buffer) LocalFree(buffer);
    // An unknown code 12345 gives "Error 12345".
    if (message.empty()) message = u"Error " + IntToString(static_cast<long long>(error));
    return message;
}

bool DownloadToStream(const String& url, TMemoryStream& stream, size_t maxSize, DWORD& httpStatus)
{
    // Reset first, so a false result with 0 means the size limit and a nonzero value means an HTTP
    // error.
    httpStatus = 0;
    // Declared before `file`, so the session is closed after the request handle, in reverse order
    // of construction.
    TInternetHandle internet(InternetOpenW(L"AppWeb", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
    if (!internet.Get()) throw Exception(u"Unable to initialize WinInet.\r\n" + WinInetErrorText(GetLastError()));
    DWORD timeout = NetworkTimeout;
    for (DWORD option : {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT, INTERNET_OPTION_RECEIVE_TIMEOUT,
                         INTERNET_OPTION_DATA_SEND_TIMEOUT, INTERNET_OPTION_DATA_RECEIVE_TIMEOUT})
        InternetSetOptionW(internet.Get(), option, &timeout, sizeof(timeout));
    // One connection per request: an answer left unread (an error page) never stands
    // in the way of the next one.
    TInternetHandle file(InternetOpenUrlW(internet.Get(), WidePtr(url), L"Connection: close\r\n", static_cast<DWORD>(-1),
                                          INTERNET_FLAG_RELOAD | INTERNET_FLAG_PRAGMA_NOCACHE |
                                              INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_NO_UI,
                                          0));
    if (!file.Get()) RaiseOpenError(url, GetLastError());
    // An error page is no answer: only a successful one is read.
    DWORD status = 0, statusSize = sizeof(status), index = 0;
    std::vector<uint8_t> block(ReadBlockSize);
    // If the status query fails, nothing is checked and the body is read as on success.
    if (HttpQueryInfoW(file.Get(), HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &statusSize, &index) &&
        (status < 200 || status > 299)) {
        httpStatus = status;
        // Emptied so a caller never sees data that was already in the stream.
        stream.Clear();
        return false;
    }
    size_t total = 0;
    for (;;) {
        DWORD read = 0;
        if (!InternetReadFile(file.Get(), block.data(), ReadBlockSize, &read)) RaiseOpenError(url, GetLastError());
        // A successful read of zero bytes marks the end of the data.
        if (read == 0) break;
        total += read;
        // The limit is checked before writing. With maxSize 5000, the second 4096-byte block makes
        // total 8192, so the stream is cleared and that block is never written. With maxSize 0,
        // only an empty body succeeds.
        if (total > maxSize) {
            stream.Clear();
            return false;
        }
        stream.Write(block.data(), read);
    }
    return true;
}

// ---- the worker ----

namespace {

// Allocated in Download, handed to the worker, then handed to the window through lParam. The
// worker writes Result; the window thread reads it and deletes the job.
struct TDownloadJob {
    String Url;
    size_t MaxSize = 0;
    HWND Target = nullptr;
    std::function<void(TDownloadResult)> Done;
    TDownloadResult Result;
};

// Maps the outcome onto Result: true gives Ok and Data; false with a status gives HttpStatus;
// false with status 0 gives TooLarge. An exception gives Error.
DWORD WINAPI DownloadThread(void* parameter)
{
    auto* job = static_cast<TDownloadJob*>(parameter);
    try {
        TMemoryStream stream;
        DWORD status = 0;
        if (DownloadToStream(job->Url, stream, job->MaxSize, status)) {
            job->Result.Ok = true;
            job->Result.Data.assign(reinterpret_cast<const char*>(stream.Data()), stream.Size());
        } else if (status) {
            job->Result.HttpStatus = static_cast<int>(status);
        } else {
            job->Result.TooLarge = true;
        }
    } catch (const Exception& e) {
        job->Result.Error = e.Message();
    } catch (...) {
        job->Result.Error = u"Can't open URL: " + job->Url;
    }
    // The window is gone when the program ends meanwhile: nobody waits for the answer.
    if (!PostMessageW(job->Target, WM_DOWNLOADED, 0, reinterpret_cast<LPARAM>(job))) delete job;
    return 0;
}

} // namespace

// Receives the finished jobs on the thread that made it.
class TDownloadWindow : public TWindow {
public:
    // The HWND_MESSAGE parent makes a window that is never shown but still receives messages
    // posted to its thread's queue.
    bool Create() { return CreateHandle({L"TQuilloraDownloadWindow"}, {L"", 0, 0, 0, 0, 0, 0, HWND_MESSAGE}); }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        if (msg == WM_DOWNLOADED) {
            // The unique_ptr frees the job even if Done throws.
            std::unique_ptr<TDownloadJob> job(reinterpret_cast<TDownloadJob*>(lParam));
            // Done may be empty; then the result is simply discarded.
            if (job->Done) job->Done(std::move(job->Result));
            return 0;
        }
        return TWindow::WindowProc(msg, wParam, lParam);
    }
};

TWinWebService::TWinWebService() = default;

TWinWebService::~TWinWebService() = default;

String TWinWebService::AppInfoUrl() const
{
    wchar_t buffer[2048];
    // The call returns 0 when the variable is missing, and the needed size (at least 2048) when
    // the value is too long. Both cases fall back to the default.
    DWORD length = GetEnvironmentVariableW(L"QUILLORA_APPINFO_URL", buffer, 2048);
    if (length > 0 && length < 2048) return FromWide(buffer, length);
    return DefaultAppInfoUrl;
}

bool TWinWebService::ProductInfo(String& name, String& version) const
{
    name = ReadVersionValue(u"ProductName");
    version = ReadVersionValue(u"ProductVersion");
    // True only when both resource strings were found and are non-empty.
    return !name.empty() && !version.empty();
}

void TWinWebService::Download(const String& url, size_t maxSize, std::function<void(TDownloadResult)> done)
{
    if (!window_) {
        auto window = std::make_unique<TDownloadWindow>();
        // The window is stored only after Create succeeds, so a failed attempt is retried on the
        // next call.
        if (!window->Create()) throw Exception(u"Can't open URL: " + url + u"\r\n" + WinInetErrorText(GetLastError()));
        window_ = std::move(window);
    }
    auto job = std::make_unique<TDownloadJob>();
    job->Url = url;
    job->MaxSize = maxSize;
    job->Target = window_->Handle();
    job->Done = std::move(done);
    // The unique_ptr keeps the job until the thread exists; if CreateThread fails, the throw below
    // frees it.
    HANDLE thread = CreateThread(nullptr, 0, DownloadThread, job.get(), 0, nullptr);
    if (!thread) throw Exception(u"Can't open URL: " + url + u"\r\n" + WinInetErrorText(GetLastError()));
    job.release(); // the worker owns it now
    // Closing the handle does not stop the thread; the worker runs on detached.
    CloseHandle(thread);
}

} // namespace quillora
