#pragma once

// dxflib's ASCII writer, sent to memory and from there, a piece at a time, to a device (the
// temporary file of a save) when one is given: a large drawing's file is never held whole.
//
// Two things differ from dxflib's own file writer:
// - Reals are written in the shortest form that reads back to the same double, so a saved
//   and loaded drawing holds the very same numbers.
// - Entities keep the handles they have, so every other record is numbered above the
//   highest of them: the count starts where the writer says (dxflib's fixed handles below
//   30 are shifted by `base`).

#include "platform/cad/Point3.h"
#include "platform/cad/memory/dxf/DxfTextCodec.h"

#include <QIODevice>
#include <QString>

#include <dxflib/dl_writer_ascii.h>

#include <cstdint>
#include <string>

namespace cad::dxf {

class DxfOutput : public DL_WriterA {
public:
    // `base` is one above the highest handle the entities keep (0 when they keep none); new
    // handles are counted from `firstHandle` on; text is written in the code page `codePage`
    // names.
    DxfOutput(std::uint64_t base, std::uint64_t firstHandle, const QString& codePage);

    void dxfReal(int gc, double value) const override;
    void dxfInt(int gc, int value) const override;
    void dxfHex(int gc, int value) const override;
    void dxfString(int gc, const char* value) const override;
    void dxfString(int gc, const std::string& value) const override;

    // A text value, encoded for the file (the code page's bytes, \U+XXXX escapes).
    void text(int gc, const QString& value) const;
    const DxfTextEncoder& encoder() const { return encoder_; }
    // X, Y and Z under gc, gc + 10 and gc + 20.
    void point(int gc, const Point3& point) const;
    void handleValue(int gc, std::uint64_t handle) const;

    // A new handle from the count dxflib also uses.
    std::uint64_t takeHandle() const { return m_handle++; }
    std::uint64_t nextHandle() const { return m_handle; }
    // Where one of dxflib's fixed handles ends up.
    std::uint64_t fixedHandle(std::uint64_t handle) const { return handle + base_; }

    // True when a value that is not a finite number was given (it was written as 0).
    bool hadNonFiniteValue() const { return nonFinite_; }
    std::string& content() { return out_; }

    // From now on what is written goes on to `device` whenever enough has gathered.
    void sendTo(QIODevice* device) { device_ = device; }
    // Sends what has gathered when it is enough (everything with `all`). False once the
    // device refused a write; its reason is then `failure()`.
    bool send(bool all = false);
    const QString& failure() const { return failure_; }

private:
    void code(int gc) const;

    std::uint64_t base_;
    QIODevice* device_ = nullptr;
    QString failure_;
    DxfTextEncoder encoder_;
    mutable std::string out_;
    mutable bool nonFinite_ = false;
};

}  // namespace cad::dxf
