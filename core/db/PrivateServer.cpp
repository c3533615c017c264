#include "PrivateServer.h"

#include <mysql.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kServerProgram = "mariadbd";
constexpr const char* kInstallProgram = "mariadb-install-db";
constexpr const char* kUpgradeProgram = "mariadb-upgrade";
constexpr const char* kServerPackage = "mariadb-server-core";

// Bounded waits: a first start after a crash replays InnoDB's log; a clean stop writes the
// buffer pool out.
constexpr auto kStartWait = std::chrono::seconds(60);
constexpr auto kStopWait = std::chrono::seconds(60);
constexpr auto kInstallWait = std::chrono::seconds(120);
constexpr auto kPoll = std::chrono::milliseconds(10);

// The options both the server and its data folder's installation are run with: a small
// InnoDB log keeps the folder small and the start quick.
constexpr const char* kLogFileSize = "--innodb-log-file-size=8M";

// This process's part in the private server.
struct Attachment
{
    std::mutex mutex;
    int clientsFd = -1; // a shared lock on the clients file while attached
    std::string socket;
    std::string runDir;
};

Attachment& attachment()
{
    static Attachment instance;
    return instance;
}

std::string errnoText(int number)
{
    return std::strerror(number);
}

// An absolute folder from the environment, else empty (the XDG rule: a relative one is ignored).
std::string absoluteFromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] != '/')
        return {};
    return value;
}

std::string homeFolder()
{
    if (std::string home = absoluteFromEnvironment("HOME"); !home.empty())
        return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr)
        return entry->pw_dir;
    return "/";
}

// A descriptor closed when it goes.
class FileDescriptor
{
public:
    explicit FileDescriptor(int fd = -1) : m_fd(fd) {}
    ~FileDescriptor() { reset(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }
    int release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    void reset(int fd = -1)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

bool isExecutableFile(const std::string& path)
{
    struct stat info = {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The program on PATH, or in the sbin folder beside a bin folder of PATH (a user's PATH
// often lacks /usr/sbin, where the server program lives). Empty when not found.
std::string findProgram(const char* name)
{
    const char* path = std::getenv("PATH");
    std::string_view rest = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    std::vector<std::string> folders;
    while (true) {
        const std::size_t colon = rest.find(':');
        std::string folder(rest.substr(0, colon));
        if (!folder.empty()) {
            folders.push_back(folder);
            while (folder.size() > 1 && folder.back() == '/')
                folder.pop_back();
            if (folder.size() >= 4 && folder.ends_with("/bin"))
                folders.push_back(folder.substr(0, folder.size() - 3) + "sbin");
        }
        if (colon == std::string_view::npos)
            break;
        rest.remove_prefix(colon + 1);
    }
    for (const std::string& folder : folders) {
        const std::string candidate = folder + "/" + name;
        if (isExecutableFile(candidate))
            return candidate;
    }
    return {};
}

Error notInstalled(const char* program)
{
    return Error{0, std::string("MariaDB's ") + (program == kServerProgram ? "server program" : "program")
                        + " (" + program + ") is not installed: install the package " + kServerPackage
                        + " to use the private database"};
}

// Makes the folder with mode 0700, or checks the one there: a folder of this user's, not a
// link, its mode mended to 0700 when it was wider.
Status ownFolder(const std::string& folder)
{
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return Error{unsigned(errno), "the private database's run folder cannot be made ("
                                          + errnoText(errno) + "): " + folder};
    struct stat info = {};
    if (::lstat(folder.c_str(), &info) != 0)
        return Error{unsigned(errno), "the private database's run folder cannot be read ("
                                          + errnoText(errno) + "): " + folder};
    if (!S_ISDIR(info.st_mode))
        return Error{0, "the private database's run folder is not a folder: remove " + folder};
    if (info.st_uid != ::geteuid())
        return Error{0, "the private database's run folder belongs to another user: remove it or set "
                        "XDG_RUNTIME_DIR to a folder of yours: " + folder};
    if ((info.st_mode & 0777) != 0700 && ::chmod(folder.c_str(), 0700) != 0)
        return Error{unsigned(errno), "the private database's run folder cannot be made private (mode 0700, "
                                          + errnoText(errno) + "): " + folder};
    return {};
}

// Whether something accepts connections on the local socket.
bool socketAnswers(const std::string& path)
{
    sockaddr_un address = {};
    if (path.size() >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    FileDescriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (fd.get() < 0)
        return false;
    return ::connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

// The pid in the pid file, 0 when there is none.
pid_t readPidFile(const std::string& path)
{
    std::ifstream file(path);
    long pid = 0;
    if (!(file >> pid) || pid <= 1)
        return 0;
    return static_cast<pid_t>(pid);
}

// Whether pid is a process that has not ended (a zombie has).
bool processAlive(pid_t pid)
{
    if (pid <= 1 || (::kill(pid, 0) != 0 && errno != EPERM))
        return false;
#ifdef __linux__
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return false;
    const std::size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z'
        && line[close + 2] != 'X';
#else
    return true;
#endif
}

// Whether pid is a live server program of ours: not a zombie, and (where /proc tells) run
// with our pid file, so that a reused pid, or the system's own server, is never taken for it.
bool isLiveServer(pid_t pid, const std::string& pidFile)
{
    if (!processAlive(pid))
        return false;
#ifdef __linux__
    std::ifstream file("/proc/" + std::to_string(pid) + "/cmdline", std::ios::binary);
    const std::string arguments((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return arguments.find(std::string("--pid-file=") + pidFile + '\0') != std::string::npos;
#else
    (void)pidFile;
    return true;
#endif
}

// The last lines of a log, for saying why a program failed.
std::string lastLines(const std::string& path, int count, std::streamoff after = 0)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return {};
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    const std::streamoff from = std::max<std::streamoff>(std::min(after, size), size - 4096);
    file.seekg(from);
    std::string text(static_cast<std::size_t>(size - from), '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(file.gcount()));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    std::size_t start = text.size();
    for (int i = 0; i < count && start != std::string::npos && start > 0; ++i)
        start = text.rfind('\n', start - 1);
    return start == std::string::npos ? text : text.substr(start + 1);
}

bool saysDiskFull(const std::string& text)
{
    return text.find("No space left on device") != std::string::npos
        || text.find("errno: 28") != std::string::npos || text.find("Errcode: 28") != std::string::npos
        || text.find("error 28") != std::string::npos || text.find("(28 ") != std::string::npos;
}

Error diskFull(const std::string& folder)
{
    return Error{ENOSPC, "the disk is full: free some space for the private database in " + folder};
}

Error notWritable(const std::string& folder, int number)
{
    return Error{unsigned(number), "the private database's data folder is not writable ("
                                       + errnoText(number) + "): " + folder};
}

// The line of a server's or installer's log that says why it failed: the last error, without
// its time stamp; else the last line.
std::string lastError(const std::string& log)
{
    std::size_t end = log.size();
    std::string last;
    while (end > 0) {
        const std::size_t start = log.rfind('\n', end - 1);
        const std::size_t from = start == std::string::npos ? 0 : start + 1;
        const std::string line = log.substr(from, end - from);
        if (last.empty() && !line.empty())
            last = line;
        if (const std::size_t error = line.find("[ERROR] "); error != std::string::npos)
            return line.substr(error + 8);
        if (start == std::string::npos)
            break;
        end = start;
    }
    return last;
}

// Why a program's run failed, in words that say what to do.
Error programFailure(const std::string& what, const std::string& folder, const std::string& reason,
                     const std::string& log)
{
    if (saysDiskFull(log))
        return diskFull(folder);
    return Error{0, what + (reason.empty() ? std::string() : ": " + reason)};
}

// argv for execv, built before fork: the child calls only what is safe after a fork.
struct Command
{
    explicit Command(std::vector<std::string> words) : m_words(std::move(words))
    {
        for (std::string& word : m_words)
            m_argv.push_back(word.data());
        m_argv.push_back(nullptr);
    }
    char* const* argv() const { return m_argv.data(); }
    const char* program() const { return m_words.front().c_str(); }

private:
    std::vector<std::string> m_words;
    std::vector<char*> m_argv;
};

// In a forked child: standard input from /dev/null, output to outputFd (or /dev/null), every
// other descriptor closed (our locks must not live on in the server).
void prepareChild(int outputFd)
{
    const int null = ::open("/dev/null", O_RDWR);
    if (null >= 0) {
        ::dup2(null, STDIN_FILENO);
        ::dup2(outputFd >= 0 ? outputFd : null, STDOUT_FILENO);
        ::dup2(outputFd >= 0 ? outputFd : null, STDERR_FILENO);
    }
    const long limit = ::sysconf(_SC_OPEN_MAX);
    for (int fd = STDERR_FILENO + 1; fd < (limit > 0 && limit < 65536 ? limit : 65536); ++fd)
        ::close(fd);
    ::signal(SIGPIPE, SIG_DFL);
    ::signal(SIGINT, SIG_DFL);
    ::signal(SIGTERM, SIG_DFL);
    ::signal(SIGHUP, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

// Waits for the child, bounded; killed when it outlasts the bound. Its exit status, -1 when it
// did not end by itself with a status.
int waitForChild(pid_t pid, std::chrono::seconds bound)
{
    const auto deadline = Clock::now() + bound;
    int status = 0;
    for (;;) {
        const pid_t got = ::waitpid(pid, &status, WNOHANG);
        if (got == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (got < 0 && errno != EINTR)
            return -1;
        if (Clock::now() >= deadline) {
            ::kill(pid, SIGKILL);
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            return -1;
        }
        std::this_thread::sleep_for(kPoll);
    }
}

// Runs a program to its end, its output into outputPath. The exit status, -1 when it could
// not be run or did not end.
int runProgram(const Command& command, const std::string& outputPath)
{
    FileDescriptor output(::open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    const int outputFd = output.get();
    const pid_t pid = ::fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        // The output descriptor is moved out of the range prepareChild closes.
        ::dup2(outputFd, STDOUT_FILENO);
        prepareChild(STDOUT_FILENO);
        ::execv(command.program(), command.argv());
        ::_exit(127);
    }
    output.reset();
    return waitForChild(pid, std::chrono::duration_cast<std::chrono::seconds>(kInstallWait));
}

// Starts the server in a session of its own, not our child (it outlives us). Its pid, or -1.
pid_t startDetached(const Command& command)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return -1;
    FileDescriptor readEnd(pipeFds[0]);
    FileDescriptor writeEnd(pipeFds[1]);
    ::fcntl(readEnd.get(), F_SETFD, FD_CLOEXEC);
    ::fcntl(writeEnd.get(), F_SETFD, FD_CLOEXEC);
    const pid_t first = ::fork();
    if (first < 0)
        return -1;
    if (first == 0) {
        const int report = writeEnd.get();
        ::setsid();
        const pid_t server = ::fork();
        if (server == 0) {
            prepareChild(-1);
            ::execv(command.program(), command.argv());
            ::_exit(127);
        }
        const pid_t told = server;
        [[maybe_unused]] const ssize_t written = ::write(report, &told, sizeof told);
        ::_exit(server > 0 ? 0 : 1);
    }
    writeEnd.reset();
    waitForChild(first, std::chrono::seconds(10));
    pid_t server = -1;
    ssize_t got = -1;
    do {
        got = ::read(readEnd.get(), &server, sizeof server);
    } while (got < 0 && errno == EINTR);
    return got == sizeof server ? server : -1;
}

bool runningAsRoot()
{
    return ::geteuid() == 0;
}

// The leading "X.Y.Z" of a server version ("10.11.6-MariaDB-0+deb12u1" → "10.11.6").
std::string versionNumber(const std::string& version)
{
    std::size_t end = 0;
    while (end < version.size() && (std::isdigit(static_cast<unsigned char>(version[end])) || version[end] == '.'))
        ++end;
    return version.substr(0, end);
}

// The server's version by asking it over the socket; empty when it does not answer.
std::string askServerVersion(const std::string& socket)
{
    MYSQL handle;
    mysql_init(&handle);
    const unsigned timeout = 10;
    mysql_optionsv(&handle, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
    std::string version;
    if (mysql_real_connect(&handle, "localhost", "root", "", nullptr, 0, socket.c_str(), 0) != nullptr
        && mysql_query(&handle, "SELECT VERSION()") == 0) {
        if (MYSQL_RES* result = mysql_store_result(&handle)) {
            if (MYSQL_ROW row = mysql_fetch_row(result); row != nullptr && row[0] != nullptr)
                version = row[0];
            mysql_free_result(result);
        }
    }
    mysql_close(&handle);
    return version;
}

// Asks the server to stop over its socket, for when no pid file names it.
void askServerToStop(const std::string& socket)
{
    MYSQL handle;
    mysql_init(&handle);
    const unsigned timeout = 10;
    mysql_optionsv(&handle, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
    if (mysql_real_connect(&handle, "localhost", "root", "", nullptr, 0, socket.c_str(), 0) != nullptr)
        mysql_query(&handle, "SHUTDOWN");
    mysql_close(&handle);
}

// The file lock held for as long as it lives.
class FileLock
{
public:
    Status lock(const std::string& path, int operation)
    {
        m_fd.reset(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
        if (m_fd.get() < 0)
            return Error{unsigned(errno), "the lock file " + path + " cannot be opened: " + errnoText(errno)};
        int done = 0;
        while ((done = ::flock(m_fd.get(), operation)) != 0 && errno == EINTR) {
        }
        if (done != 0)
            return Error{unsigned(errno), "the lock file " + path + " cannot be locked: " + errnoText(errno)};
        return {};
    }
    int release() { return m_fd.release(); }

private:
    FileDescriptor m_fd; // closing it drops the lock
};

// Removes what an interrupted installation left beside the data folder.
void removeUnfinishedInstalls(const fs::path& parent, const std::string& prefix)
{
    std::error_code error;
    for (fs::directory_iterator it(parent, error), end; !error && it != end; it.increment(error)) {
        if (it->path().filename().string().starts_with(prefix)) {
            std::error_code ignored;
            fs::remove_all(it->path(), ignored);
        }
    }
}

// Writes everything in the folder to the disk before it is renamed into place.
void syncFolder(const std::string& folder)
{
#ifdef __linux__
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0)
        ::syncfs(fd.get());
#else
    (void)folder;
    ::sync();
#endif
}

// Makes the data folder on first use: installed into a folder beside it and renamed into
// place when whole, so that an interrupted first use leaves no half data folder.
Status installDataFolder(const PrivateServerPlace& place, const std::string& installProgram)
{
    const fs::path data(place.dataDir);
    const fs::path parent = data.parent_path();
    std::error_code error;
    fs::create_directories(parent, error);
    if (error && error.value() == ENOSPC)
        return diskFull(parent.string());
    if (error || ::access(parent.c_str(), W_OK) != 0)
        return notWritable(parent.string(), error ? error.value() : errno);
    const std::string prefix = data.filename().string() + ".new-";
    removeUnfinishedInstalls(parent, prefix);
    std::string pattern = (parent / (prefix + "XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        const int number = errno;
        return number == ENOSPC ? diskFull(parent.string()) : notWritable(parent.string(), number);
    }
    const std::string temporary = pattern;
    const std::string output = temporary + ".log";

    std::vector<std::string> words{installProgram, "--no-defaults"};
    if (runningAsRoot())
        words.emplace_back("--user=root");
    // Installing needs no crash safety: a folder cut short is removed, never used. The one
    // sync below puts it on the disk before it is renamed into place.
    for (const std::string& word : {"--datadir=" + temporary, std::string("--auth-root-authentication-method=normal"),
                                    std::string("--skip-test-db"), std::string(kLogFileSize),
                                    std::string("--innodb-flush-method=nosync"),
                                    std::string("--innodb-doublewrite=0")})
        words.push_back(word);
    const int status = runProgram(Command(std::move(words)), output);
    const std::string log = lastLines(output, 20);
    std::error_code ignored;
    fs::remove(output, ignored);
    if (status != 0) {
        fs::remove_all(temporary, ignored);
        return programFailure("the private database could not be made", parent.string(), lastError(log), log);
    }
    syncFolder(temporary);
    // An empty data folder (made by hand) is replaced; one with anything in it is not.
    if (::rename(temporary.c_str(), place.dataDir.c_str()) != 0) {
        const int number = errno;
        fs::remove_all(temporary, ignored);
        return Error{unsigned(number), "the private database's data folder cannot be put in place ("
                                           + errnoText(number) + "): " + place.dataDir};
    }
    syncFolder(parent.string());
    return {};
}

bool dataFolderInstalled(const std::string& dataDir)
{
    struct stat info = {};
    return ::stat((dataDir + "/mysql").c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Clears a socket and pid file left by a server that no longer runs (killed, or the machine
// lost power). A live server that is not answering (yet) is waited for, bounded.
Status clearStaleServer(const PrivateServerPlace& place)
{
    const auto deadline = Clock::now() + kStartWait;
    for (;;) {
        if (socketAnswers(place.socket))
            return {};
        const pid_t pid = readPidFile(place.pidFile);
        if (!isLiveServer(pid, place.pidFile))
            break;
        if (Clock::now() >= deadline)
            return Error{0, "the private database's server (process " + std::to_string(pid)
                                + ") runs but does not answer: stop it, or look at " + place.dataDir
                                + "/error.log"};
        std::this_thread::sleep_for(kPoll);
    }
    ::unlink(place.pidFile.c_str());
    ::unlink(place.socket.c_str());
    return {};
}

// Runs the upgrade step when the data folder was last used by another server version.
Status upgradeWhenNeeded(const PrivateServerPlace& place)
{
    const std::string running = versionNumber(askServerVersion(place.socket));
    std::ifstream info(place.dataDir + "/mysql_upgrade_info");
    std::string recorded;
    std::getline(info, recorded);
    if (running.empty() || versionNumber(recorded) == running)
        return {};
    const std::string upgrade = findProgram(kUpgradeProgram);
    if (upgrade.empty())
        return notInstalled(kUpgradeProgram);
    const std::string output = place.runDir + "/upgrade.log";
    const int status = runProgram(Command({upgrade, "--no-defaults", "--user=root", "--socket=" + place.socket}),
                                  output);
    const std::string log = lastLines(output, 20);
    std::error_code ignored;
    fs::remove(output, ignored);
    if (status != 0)
        return programFailure("the private database could not be upgraded to MariaDB " + running,
                              place.dataDir, lastError(log), log);
    return {};
}

// Starts the server on the data folder and waits until it answers on its socket.
Status startServer(const PrivateServerPlace& place, const std::string& serverProgram)
{
    std::vector<std::string> words{serverProgram, "--no-defaults"};
    if (runningAsRoot())
        words.emplace_back("--user=root");
    for (const std::string& word :
         {"--datadir=" + place.dataDir, "--socket=" + place.socket, "--pid-file=" + place.pidFile,
          std::string("--skip-networking"), std::string(kLogFileSize),
          std::string("--innodb-buffer-pool-size=32M"), std::string("--character-set-server=utf8mb4"),
          std::string("--collation-server=utf8mb4_general_ci"), "--log-error=" + place.dataDir + "/error.log"})
        words.push_back(word);
    const std::string errorLog = place.dataDir + "/error.log";
    // Only what this start writes to the log tells why it failed.
    struct stat logInfo = {};
    const std::streamoff logStart = ::stat(errorLog.c_str(), &logInfo) == 0 ? logInfo.st_size : 0;
    const pid_t pid = startDetached(Command(std::move(words)));
    if (pid <= 0)
        return Error{unsigned(errno), "the private database's server could not be started: " + errnoText(errno)};

    const auto deadline = Clock::now() + kStartWait;
    while (!socketAnswers(place.socket)) {
        if (!processAlive(pid)) {
            const std::string log = lastLines(errorLog, 20, logStart);
            return programFailure("the private database's server ended at its start", place.dataDir,
                                  lastError(log), log);
        }
        if (Clock::now() >= deadline) {
            ::kill(pid, SIGTERM);
            return Error{0, "the private database's server did not answer within "
                                + std::to_string(std::chrono::duration_cast<std::chrono::seconds>(kStartWait).count())
                                + " s: see " + errorLog};
        }
        std::this_thread::sleep_for(kPoll);
    }
    return upgradeWhenNeeded(place);
}

// Makes sure the server runs and answers: cleared, installed and started as needed. Called
// with the start lock held.
Status ensureRunning(const PrivateServerPlace& place)
{
    if (socketAnswers(place.socket))
        return {};
    const std::string server = findProgram(kServerProgram);
    if (server.empty())
        return notInstalled(kServerProgram);
    if (Status cleared = clearStaleServer(place); !cleared)
        return cleared;
    if (socketAnswers(place.socket))
        return {};
    if (!dataFolderInstalled(place.dataDir)) {
        const std::string install = findProgram(kInstallProgram);
        if (install.empty())
            return notInstalled(kInstallProgram);
        if (Status installed = installDataFolder(place, install); !installed)
            return installed;
    }
    if (::access(place.dataDir.c_str(), W_OK) != 0)
        return notWritable(place.dataDir, errno);
    return startServer(place, server);
}

// Stops the server cleanly and waits for it to end, bounded.
void stopServer(const PrivateServerPlace& place)
{
    const pid_t pid = readPidFile(place.pidFile);
    const auto deadline = Clock::now() + kStopWait;
    if (!isLiveServer(pid, place.pidFile)) {
        if (!socketAnswers(place.socket))
            return;
        askServerToStop(place.socket);
        while (socketAnswers(place.socket) && Clock::now() < deadline)
            std::this_thread::sleep_for(kPoll);
        return;
    }
    ::kill(pid, SIGTERM);
    while (processAlive(pid) && Clock::now() < deadline)
        std::this_thread::sleep_for(kPoll);
}

} // namespace

PrivateServerPlace PrivateServerLocation()
{
    PrivateServerPlace place;
    std::string dataHome = absoluteFromEnvironment("XDG_DATA_HOME");
    if (dataHome.empty())
        dataHome = homeFolder() + "/.local/share";
    place.dataDir = dataHome + "/revenue-importer/database";

    if (const std::string runtime = absoluteFromEnvironment("XDG_RUNTIME_DIR"); !runtime.empty()) {
        place.runDir = runtime + "/revenue-importer";
    } else {
        std::string temporary = absoluteFromEnvironment("TMPDIR");
        if (temporary.empty())
            temporary = "/tmp";
        while (temporary.size() > 1 && temporary.back() == '/')
            temporary.pop_back();
        place.runDir = temporary + "/revenue-importer-" + std::to_string(::geteuid());
    }
    place.socket = place.runDir + "/mysqld.sock";
    place.pidFile = place.runDir + "/mysqld.pid";
    return place;
}

Status PrivateServerAvailable()
{
    for (const char* program : {kServerProgram, kInstallProgram}) {
        if (findProgram(program).empty())
            return notInstalled(program);
    }
    return {};
}

Result<std::string> AttachPrivateServer()
{
    Attachment& self = attachment();
    const std::lock_guard<std::mutex> guard(self.mutex);
    const PrivateServerPlace place = PrivateServerLocation();
    // A server already joined that still answers needs nothing more.
    if (self.clientsFd >= 0 && self.socket == place.socket && socketAnswers(place.socket))
        return self.socket;

    sockaddr_un address = {};
    if (place.socket.size() >= sizeof address.sun_path)
        return Error{ENAMETOOLONG, "the private database's socket path is too long for a local socket ("
                                       + std::to_string(place.socket.size()) + " characters, at most "
                                       + std::to_string(sizeof address.sun_path - 1)
                                       + "): set XDG_RUNTIME_DIR to a shorter folder than " + place.runDir};
    if (Status available = PrivateServerAvailable(); !available)
        return available.error();
    if (Status folder = ownFolder(place.runDir); !folder)
        return folder.error();

    // Starts and stops are one at a time; the clients' shared locks say who still uses it.
    FileLock starting;
    if (Status locked = starting.lock(place.runDir + "/start.lock", LOCK_EX); !locked)
        return locked.error();
    if (self.clientsFd < 0 || self.runDir != place.runDir) {
        FileLock client;
        if (Status locked = client.lock(place.runDir + "/clients.lock", LOCK_SH); !locked)
            return locked.error();
        if (self.clientsFd >= 0)
            ::close(self.clientsFd);
        self.clientsFd = client.release();
        self.runDir = place.runDir;
    }
    if (Status running = ensureRunning(place); !running) {
        // A server started but not usable (its upgrade failed) is not left running for no one.
        if (::flock(self.clientsFd, LOCK_EX | LOCK_NB) == 0)
            stopServer(place);
        ::close(self.clientsFd);
        self.clientsFd = -1;
        return running.error();
    }
    self.socket = place.socket;
    return self.socket;
}

void ReleasePrivateServer()
{
    Attachment& self = attachment();
    const std::lock_guard<std::mutex> guard(self.mutex);
    if (self.clientsFd < 0)
        return;
    FileLock starting;
    const bool serialized = starting.lock(self.runDir + "/start.lock", LOCK_EX).ok();
    // An exclusive lock can be had only when no other process of ours holds a shared one.
    if (serialized && ::flock(self.clientsFd, LOCK_EX | LOCK_NB) == 0) {
        PrivateServerPlace place = PrivateServerLocation();
        place.runDir = self.runDir;
        place.socket = self.socket;
        place.pidFile = self.runDir + "/mysqld.pid";
        stopServer(place);
    }
    ::close(self.clientsFd);
    self.clientsFd = -1;
    self.socket.clear();
}
