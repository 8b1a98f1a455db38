// A program of its own around the single start, for the tests that need real processes: it
// starts with the socket path and files it is given and says on standard output what it became
// ("primary", "handed over" or "alone"). The running one then writes "open PATH" for each file
// handed to it and "ready" after each line read from standard input, and ends when that closes.
// Given --hold-descriptors N, it keeps all but N of its descriptors busy until it reads "free".
#include "app/SingleInstance.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

void Say(const std::string& line) {
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    int spare = -1;
    QStringList files;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--hold-descriptors") == 0 && i + 1 < argc)
            spare = std::atoi(argv[++i]);
        else
            files.push_back(QString::fromLocal8Bit(argv[i]));
    }
    CSingleInstance instance(QString::fromLocal8Bit(argv[1]));
    const CSingleInstance::Role role = instance.Start(files);
    if (role != CSingleInstance::Role::Primary) {
        Say(role == CSingleInstance::Role::HandedOver ? "handed over" : "alone");
        return 0;
    }
    QObject::connect(&instance, &CSingleInstance::OpenFilesRequested, [](const QStringList& got) {
        for (const QString& file : got)
            Say("open " + file.toStdString());
    });
    std::vector<int> held;
    if (spare >= 0) {
        rlimit limit{};
        ::getrlimit(RLIMIT_NOFILE, &limit);
        for (rlim_t k = 0; k < limit.rlim_cur; ++k) {
            const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
            if (fd < 0)
                break;
            held.push_back(fd);
        }
        for (int k = 0; k < spare && !held.empty(); ++k) {
            ::close(held.back());
            held.pop_back();
        }
    }
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&held, &input] {
        char line[64];
        const ssize_t got = ::read(STDIN_FILENO, line, sizeof line);
        if (got <= 0) {
            input.setEnabled(false);
            QCoreApplication::quit();
            return;
        }
        if (std::string(line, size_t(got)).find("free") != std::string::npos) {
            for (int fd : held)
                ::close(fd);
            held.clear();
        }
        Say("ready");
    });
    Say("primary");
    return QCoreApplication::exec();
}
