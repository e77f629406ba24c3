/*
 * Turns parallel arrays of filter codes and values into a tree of nodes and tests entities against
 * it. The constructor reads the pairs in order with a stack of open groups: code -4 opens or
 * closes an OR, AND, NOT or XOR group, every other code becomes a leaf of the innermost group, and
 * malformed input fails with InvalidFilter. matches runs the tree with leafMatches on an entity,
 * matchesKind runs it on a kind name alone, and both go through evaluate, which takes the leaf
 * test as a parameter.
 */
#include "platform/cad/memory/FilterEvaluator.h"

#include "platform/cad/Error.h"

#include <algorithm>
#include <cmath>

namespace cad::memory {

namespace {
[[noreturn]] void invalid(const QString& why) { fail(ErrorKind::InvalidFilter, why); }
}  // namespace

// Codes 0, 2, 7 and 8 take a text wildcard, 40 a number, and 62 a number or numeric text, so " 7 "
// gives 7. Any other code keeps an empty leaf that leafMatches answers with false.
FilterEvaluator::Node FilterEvaluator::leaf(std::int16_t code, const Variant& value) {
    Node n;
    n.op = Node::Op::Leaf;
    n.code = code;
    switch (code) {
    case 0:
    case 2:
    case 7:
    case 8:
        if (!value.isText()) invalid(QStringLiteral("Filter code %1 takes a name").arg(code));
        n.pattern = std::make_unique<Wildcard>(value.toText());
        break;
    case 40:
        if (value.isNumeric())
            n.number = value.toDouble();
        else
            invalid(QStringLiteral("Filter code 40 takes a number"));
        // Remembers whether the radius was given in single precision, for the comparison in
        // leafMatches.
        n.single = value.isSingle();
        break;
    case 62:
        if (value.isNumeric()) {
            n.number = value.toDouble();
        } else if (value.isText()) {
            bool ok = false;
            n.number = value.toText().trimmed().toDouble(&ok);
            if (!ok) invalid(QStringLiteral("Filter code 62 takes a colour number"));
        } else {
            invalid(QStringLiteral("Filter code 62 takes a colour number"));
        }
        break;
    default: break;  // matches nothing
    }
    return n;
}

// Trace of codes {0, -4, 8, 8, -4} with values {"LINE", "<OR", "A", "B", "OR>"}: LINE goes into
// the root, "<OR" pushes a group, A and B go into it, "OR>" pops it and appends it to the root,
// giving LINE AND (A OR B).
FilterEvaluator::FilterEvaluator(const FilterCodes& codes, const FilterValues& values) {
    if (codes.size() != values.size()) invalid(QStringLiteral("Filter arrays differ in length"));
    // Open groups, innermost last; root_ is the implicit AND around everything.
    std::vector<Node> stack;
    stack.emplace_back();
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (codes[i] != -4) {
            stack.back().children.push_back(leaf(codes[i], values[i]));
            continue;
        }
        if (!values[i].isText()) invalid(QStringLiteral("Filter code -4 takes a bracket"));
        const QString v = values[i].toText().trimmed().toUpper();
        if (v.startsWith(QLatin1Char('<'))) {
            Node group;
            const QString op = v.mid(1);
            if (op == QLatin1String("OR"))
                group.op = Node::Op::Or;
            else if (op == QLatin1String("AND"))
                group.op = Node::Op::And;
            else if (op == QLatin1String("NOT"))
                group.op = Node::Op::Not;
            else if (op == QLatin1String("XOR"))
                group.op = Node::Op::Xor;
            else
                invalid(QStringLiteral("Unknown filter bracket %1").arg(values[i].toText()));
            stack.push_back(std::move(group));
        } else if (v.endsWith(QLatin1Char('>'))) {
            // The root at the bottom of the stack is never popped: a size of one means no group is
            // open.
            if (stack.size() < 2) invalid(QStringLiteral("Unbalanced filter bracket %1").arg(values[i].toText()));
            const QString op = v.left(v.size() - 1);
            Node group = std::move(stack.back());
            stack.pop_back();
            const bool same = (op == QLatin1String("OR") && group.op == Node::Op::Or) ||
                              (op == QLatin1String("AND") && group.op == Node::Op::And) ||
                              (op == QLatin1String("NOT") && group.op == Node::Op::Not) ||
                              (op == QLatin1String("XOR") && group.op == Node::Op::Xor);
            if (!same) invalid(QStringLiteral("Mismatched filter bracket %1").arg(values[i].toText()));
            if (group.children.empty()) invalid(QStringLiteral("Empty filter group"));
            if (group.op == Node::Op::Not && group.children.size() != 1)
                invalid(QStringLiteral("<NOT takes one operand"));
            if (group.op == Node::Op::Xor && group.children.size() != 2)
                invalid(QStringLiteral("<XOR takes two operands"));
            stack.back().children.push_back(std::move(group));
        } else {
            invalid(QStringLiteral("Unknown filter operator %1").arg(values[i].toText()));
        }
    }
    // A group still open at the end of the arrays fails here.
    if (stack.size() != 1) invalid(QStringLiteral("Unbalanced filter brackets"));
    root_ = std::move(stack.front());
    // Set only for a non-empty filter whose leaves all have code 0.
    kindsOnly_ = !empty() && allKinds(root_);
}

bool FilterEvaluator::allKinds(const Node& node) {
    if (node.op == Node::Op::Leaf) return node.code == 0;
    return std::all_of(node.children.begin(), node.children.end(), [](const Node& c) { return allKinds(c); });
}

bool FilterEvaluator::matches(const Entity& entity) const {
    return evaluate(root_, [&entity](const Node& leaf) { return leafMatches(leaf, entity); });
}

bool FilterEvaluator::matchesKind(const QString& dxfType) const {
    return evaluate(root_, [&dxfType](const Node& leaf) { return leaf.pattern->matches(dxfType); });
}

template <class Test>
bool FilterEvaluator::evaluate(const Node& n, const Test& test) {
    switch (n.op) {
    case Node::Op::And:
        for (const Node& c : n.children)
            if (!evaluate(c, test)) return false;
        return true;
    case Node::Op::Or:
        for (const Node& c : n.children)
            if (evaluate(c, test)) return true;
        return false;
    case Node::Op::Not: return !evaluate(n.children.front(), test);
    // The constructor allows only groups with exactly two children here, and exactly one for Not.
    case Node::Op::Xor: return evaluate(n.children[0], test) != evaluate(n.children[1], test);
    case Node::Op::Leaf: break;
    }
    return test(n);
}

bool FilterEvaluator::leafMatches(const Node& n, const Entity& e) {
    switch (n.code) {
    case 0: return n.pattern->matches(e.dxfType());
    case 2: {
        const QString name = e.filterBlockName();
        // An entity with no block name never matches, even a pattern that would take any text.
        return !name.isEmpty() && n.pattern->matches(name);
    }
    case 7: {
        const QString style = e.filterStyleName();
        return !style.isEmpty() && n.pattern->matches(style);
    }
    case 8: return n.pattern->matches(e.layerName());
    case 40: {
        double radius = 0.0;
        if (!e.filterRadius(radius)) return false;
        // Both sides are rounded to float, so a stored double radius matches a value given in
        // single precision.
        if (n.single) return static_cast<float>(radius) == static_cast<float>(n.number);
        return radius == n.number;
    }
    // The colour number is compared exactly with the parsed number.
    case 62: return e.colorNumber() == n.number;
    default: return false;
    }
}

}  // namespace cad::memory
