#pragma once

// What the save of a drawing read from a file writes, and where to: the file's own bytes, as
// they stand, for every record the host left alone, and the records it writes anew. Neither the
// file nor its save is ever held whole a second time: runs of the file's bytes are views into
// the bytes read at open, and the save goes to its file a piece at a time.

#include "platform/desktop/WholeFileWrite.h"

#include <QIODevice>
#include <QString>

#include <string>
#include <string_view>
#include <vector>

namespace cad::memory {

// Where the save goes. What the save writes itself gathers in `text()` and goes on in large
// pieces; the file's bytes go on as they stand. In a file of CR LF line ends, what the save
// writes itself takes them too.
class KeptSink {
public:
    KeptSink(QIODevice& device, bool crlf) : device_(device), crlf_(crlf) {}

    // Take it anew for each run of writes: the file's bytes given in between go first.
    std::string& text() {
        sendRaw();
        return text_;
    }
    // Sends what gathered once it is enough.
    void sendSome() {
        if (text_.size() >= kPiece) sendText();
    }
    // Runs that follow each other in the file go on as one; a short one between records
    // written anew joins them, rather than going on alone (a tool that rewrote every text
    // leaves thousands). In a file of CR LF line ends the file's bytes stay apart from what
    // gets its line ends.
    void raw(std::string_view bytes) {
        if (!crlf_ && raw_.empty() && !text_.empty() && bytes.size() < kShortRun) {
            text_.append(bytes);
            return sendSome();
        }
        sendText();
        if (!raw_.empty() && raw_.data() + raw_.size() == bytes.data()) {
            raw_ = std::string_view(raw_.data(), raw_.size() + bytes.size());
            return;
        }
        sendRaw();
        raw_ = bytes;
    }
    // Sends the rest; false once the device refused a write (`failure()` says why).
    bool finish() {
        sendRaw();
        sendText();
        return failure_.isEmpty();
    }
    const QString& failure() const { return failure_; }

private:
    // Large enough that writes are few, small beside a large drawing.
    static constexpr std::size_t kPiece = std::size_t{1} << 16;
    static constexpr std::size_t kShortRun = std::size_t{1} << 12;

    void sendRaw() {
        write(raw_);
        raw_ = {};
    }
    void sendText() {
        if (text_.empty()) return;
        if (crlf_) {
            std::string lines;
            lines.reserve(text_.size() + text_.size() / 8);
            for (std::size_t i = 0; i < text_.size(); ++i) {
                if (text_[i] == '\n' && (i == 0 || text_[i - 1] != '\r')) lines += '\r';
                lines += text_[i];
            }
            write(lines);
        } else {
            write(text_);
        }
        text_.clear();
    }
    void write(std::string_view bytes) {
        if (!failure_.isEmpty() || bytes.empty()) return;
        failure_ = desktop::WriteWhole(device_, QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    }

    QIODevice& device_;
    bool crlf_;
    std::string text_;
    std::string_view raw_;
    QString failure_;
};

// Records made ready before their section is written: runs of the file's bytes (a run that
// follows the last one in the file joins it) and records written anew.
class KeptChunks {
public:
    void raw(std::string_view bytes) {
        if (!pieces_.empty() && !pieces_.back().owned &&
            pieces_.back().raw.data() + pieces_.back().raw.size() == bytes.data()) {
            pieces_.back().raw = std::string_view(pieces_.back().raw.data(), pieces_.back().raw.size() + bytes.size());
            return;
        }
        pieces_.push_back({bytes, {}, false});
    }
    std::string& text() {
        if (pieces_.empty() || !pieces_.back().owned) pieces_.push_back({{}, {}, true});
        return pieces_.back().text;
    }
    void writeTo(KeptSink& sink) const {
        for (const Piece& piece : pieces_) {
            if (piece.owned) {
                sink.text() += piece.text;
                sink.sendSome();
            } else {
                sink.raw(piece.raw);
            }
        }
    }

private:
    struct Piece {
        std::string_view raw;
        std::string text;
        bool owned;
    };
    std::vector<Piece> pieces_;
};

}  // namespace cad::memory
