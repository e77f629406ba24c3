/*
 * Sets up each test with a built-in host created for a release, that host's first drawing and the
 * drawing's model space. It also offers helpers that list entity handles and check the kind of a
 * thrown cad::Error. Tests reach the drawing through doc and add entities through ms, and user()
 * hands out the host's scripted input.
 */
#pragma once

#include "platform/cad/Cad.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryHost.h"
#include "platform/cad/memory/ScriptedInput.h"

#include <gmock/gmock.h>

#include <QStringList>

// A built-in host with one drawing, as most tests of the host start.
class CadFixture : public ::testing::Test {
protected:
    // The initializers run in the order the fields are declared: host, then doc, then ms. Each one
    // uses the one before it, so the fields must keep that order.
    explicit CadFixture(const QString& version = QStringLiteral("15.0"))
        : host(cad::memory::MemoryHost::create(version)), doc(host->document(0)), ms(doc->ModelSpace()) {}

    cad::memory::ScriptedInput& user() { return host->script(); }

    // Handles of the entities, in the given order.
    static QStringList handles(const std::vector<cad::EntityPtr>& entities) {
        QStringList out;
        for (const auto& e : entities) out << e->Handle();
        return out;
    }
    // Reads the set by index from 0 to Count() - 1, so the handles follow the set's own order.
    static QStringList handles(const cad::SelectionSetPtr& set) {
        QStringList out;
        for (int i = 0; i < set->Count(); ++i) out << set->Item(i)->Handle();
        return out;
    }

    std::shared_ptr<cad::memory::MemoryHost> host;
    std::shared_ptr<cad::memory::MemoryDocument> doc;
    cad::BlockPtr ms;
};

// Expects the statement to throw cad::Error of the given kind.
#define EXPECT_CAD_ERROR(statement, errorKind)                                                                         \
    do {                                                                                                               \
        try {                                                                                                          \
            statement;                                                                                                 \
            ADD_FAILURE() << "no cad::Error thrown by " #statement;                                                    \
        } catch (const cad::Error& e) {                                                                                \
            EXPECT_EQ(cad::errorKindName(e.kind()), cad::errorKindName(errorKind)) << e.what();                        \
        }                                                                                                              \
    } while (0)
