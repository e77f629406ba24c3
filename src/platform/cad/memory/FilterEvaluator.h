#pragma once

#include "platform/cad/Entity.h"
#include "platform/cad/Filter.h"
#include "platform/cad/memory/Wildcard.h"

#include <memory>
#include <vector>

namespace cad::memory {

// A selection filter compiled once per selection (rules in Filter.h). Construction fails
// InvalidFilter for arrays of unequal length, unbalanced or mismatched -4 brackets, a -4 value
// that is no bracket, a non-text value for a name code and a non-numeric colour.
class FilterEvaluator {
public:
    FilterEvaluator(const FilterCodes& codes, const FilterValues& values);
    bool empty() const { return root_.children.empty(); }
    bool matches(const Entity& entity) const;
    // The filter asks about the kind of entity alone (code 0): then matchesKind decides for
    // every entity of a kind at once.
    bool kindsOnly() const { return kindsOnly_; }
    bool matchesKind(const QString& dxfType) const;

private:
    struct Node {
        enum class Op { And, Or, Not, Xor, Leaf } op = Op::And;
        std::int16_t code = 0;
        std::unique_ptr<Wildcard> pattern;  // codes 0, 2, 7, 8
        double number = 0.0;                // codes 40, 62
        bool single = false;                // code 40 given in single precision
        std::vector<Node> children;
    };
    // The node's answer, `test` deciding about each leaf.
    template <class Test>
    static bool evaluate(const Node& node, const Test& test);
    static bool leafMatches(const Node& leaf, const Entity& entity);
    static Node leaf(std::int16_t code, const Variant& value);
    static bool allKinds(const Node& node);

    Node root_;
    bool kindsOnly_ = false;
};

}  // namespace cad::memory
