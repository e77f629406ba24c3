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

private:
    struct Node {
        enum class Op { And, Or, Not, Xor, Leaf } op = Op::And;
        std::int16_t code = 0;
        std::unique_ptr<Wildcard> pattern;  // codes 0, 2, 7, 8
        double number = 0.0;                // codes 40, 62
        bool single = false;                // code 40 given in single precision
        std::vector<Node> children;
    };
    bool evaluate(const Node& node, const Entity& entity) const;
    static Node leaf(std::int16_t code, const Variant& value);

    Node root_;
};

}  // namespace cad::memory
