#include "platform/system/display_loss.h"

#include <unistd.h>

#include <atomic>
#include <string>

#include <QString>
#include <QtGlobal>

namespace veilix {

namespace {

QtMessageHandler passOn = nullptr;

// Qt's warnings just before it ends the process for a broken connection, and
// what we say instead.
struct LossWarning {
    const char* qtPrefix;
    const char* sentence;
};
constexpr LossWarning kLossWarnings[] = {
    {"The X11 connection broke", "veilix: the connection to the X server was lost.\n"},
    {"The Wayland connection broke", "veilix: the connection to the Wayland compositor was lost.\n"},
    {"The Wayland connection experienced a fatal error", "veilix: the Wayland compositor closed the connection.\n"},
};

const char* LossSentence(const QString& message) {
    for (const LossWarning& warning : kLossWarnings)
        if (message.startsWith(QLatin1String(warning.qtPrefix))) return warning.sentence;
    return nullptr;
}

void Handler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (const char* sentence = LossSentence(message)) {
        // Qt's event-reading thread and the main thread may both find the
        // connection broken: one sentence, and the first ends the process.
        static std::atomic_flag ending = ATOMIC_FLAG_INIT;
        if (ending.test_and_set())
            for (;;) pause();
        const std::string text = sentence;
        const ssize_t written = write(STDERR_FILENO, text.data(), text.size());
        (void)written;
        _exit(1);
    }
    if (passOn) passOn(type, context, message);
}

}  // namespace

void EndOnDisplayLoss() {
    const QtMessageHandler previous = qInstallMessageHandler(Handler);
    if (previous != Handler) passOn = previous;
}

}  // namespace veilix
