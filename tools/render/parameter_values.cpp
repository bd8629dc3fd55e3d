#include "tools/render/parameter_values.h"

#include <cctype>
#include <cmath>
#include <set>
#include <vector>

namespace render {

namespace {

// Normalized values probed for the texts a parameter shows; steps narrower
// than the spacing are found by bisection between them.
constexpr int kProbeSteps = 256;
constexpr int kBisections = 64;

std::string trim(const std::string& text)
{
    std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::string lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool sameText(const std::string& a, const std::string& b)
{
    return lower(a) == lower(b);
}

// A plain decimal number at the start of text ("-3.5", "75", ".5"), with
// what follows it in rest. Words such as "inf" and "nan" are not numbers
// here: a plug-in that shows "-Inf" shows a word.
bool leadingNumber(const std::string& text, double* value, std::string* rest)
{
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        ++at;
    std::size_t digits = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
        ++at;
        ++digits;
    }
    if (at < text.size() && text[at] == '.') {
        ++at;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
            ++at;
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    *value = std::strtod(text.substr(0, at).c_str(), nullptr);
    *rest = trim(text.substr(at));
    return true;
}

class ParameterProbe {
public:
    ParameterProbe(host::HostedPlugin& plugin, int index) : plugin(plugin), index(index) {}

    std::string textAt(double normalized)
    {
        plugin.setParameter(index, static_cast<float>(normalized));
        return trim(plugin.parameterDisplay(index));
    }

    // The number a display text shows, or false for a word; a unit after
    // the number is allowed.
    static bool shownNumber(const std::string& text, double* value)
    {
        std::string rest;
        return leadingNumber(text, value, &rest) &&
               (rest.empty() || !std::isdigit(static_cast<unsigned char>(rest[0])));
    }

    bool numberAt(double normalized, double* value)
    {
        return shownNumber(textAt(normalized), value);
    }

    // The ends of the run of normalized values around v that show the same
    // text as v.
    void runAround(double v, double* low, double* high)
    {
        const std::string text = textAt(v);
        *low = edge(v, 0.0, text);
        *high = edge(v, 1.0, text);
    }

    // Between inside (shows text) and outside: the last value that still
    // shows text, to float precision.
    double edge(double inside, double outside, const std::string& text)
    {
        if (textAt(outside) == text)
            return outside;
        for (int i = 0; i < kBisections; ++i) {
            double middle = (inside + outside) * 0.5;
            if (static_cast<float>(middle) == static_cast<float>(inside) ||
                static_cast<float>(middle) == static_cast<float>(outside))
                break;
            if (textAt(middle) == text)
                inside = middle;
            else
                outside = middle;
        }
        return inside;
    }

    // Between a value that shows a number and one that shows a word, the
    // last value that shows a number.
    double numericEdge(double numeric, double word)
    {
        for (int i = 0; i < kBisections; ++i) {
            double middle = (numeric + word) * 0.5;
            if (static_cast<float>(middle) == static_cast<float>(numeric) ||
                static_cast<float>(middle) == static_cast<float>(word))
                break;
            double unused;
            if (numberAt(middle, &unused))
                numeric = middle;
            else
                word = middle;
        }
        return numeric;
    }

private:
    host::HostedPlugin& plugin;
    int index;
};

// The normalized values where the shown numbers begin and end, to float
// precision, from the first and last probe steps that showed a number.
void numericRun(ParameterProbe& probe, int firstStep, int lastStep, double* low, double* high)
{
    *low = static_cast<double>(firstStep) / kProbeSteps;
    if (firstStep > 0)
        *low = probe.numericEdge(*low, (firstStep - 1.0) / kProbeSteps);
    *high = static_cast<double>(lastStep) / kProbeSteps;
    if (lastStep < kProbeSteps)
        *high = probe.numericEdge(*high, (lastStep + 1.0) / kProbeSteps);
}

std::string joined(const std::set<std::string>& words)
{
    std::string text;
    for (const std::string& word : words)
        text += (text.empty() ? "" : ", ") + word;
    return text;
}

void settle(ParameterProbe& probe, host::HostedPlugin& plugin, int index, double v,
            ParameterSetting* setting)
{
    double low, high;
    probe.runAround(v, &low, &high);
    double middle = (low + high) * 0.5;
    setting->index = index;
    setting->normalized = static_cast<float>(middle);
    setting->shown = probe.textAt(middle);
    plugin.setParameter(index, setting->normalized);
}

} // namespace

int findParameter(host::HostedPlugin& plugin, const std::string& name, std::string* error)
{
    const int count = plugin.effect()->numParams;
    for (int i = 0; i < count; ++i)
        if (trim(plugin.parameterName(i)) == name)
            return i;
    for (int i = 0; i < count; ++i)
        if (sameText(trim(plugin.parameterName(i)), name))
            return i;
    std::string names;
    for (int i = 0; i < count; ++i)
        names += (i ? ", " : "") + trim(plugin.parameterName(i));
    *error = "unknown parameter '" + name + "'; the plug-in has " + names;
    return -1;
}

bool findValue(host::HostedPlugin& plugin, int index, const std::string& requested,
               ParameterSetting* setting, std::string* error)
{
    ParameterProbe probe(plugin, index);
    const std::string name = trim(plugin.parameterName(index));
    const std::string label = trim(plugin.parameterLabel(index));
    const std::string text = trim(requested);

    // What the parameter shows across its range: its words, and where its
    // numbers begin and end.
    std::set<std::string> words;
    int firstNumeric = -1, lastNumeric = -1;
    for (int step = 0; step <= kProbeSteps; ++step) {
        double v = static_cast<double>(step) / kProbeSteps;
        std::string shown = probe.textAt(v);
        if (!text.empty() && sameText(shown, text)) {
            settle(probe, plugin, index, v, setting);
            return true;
        }
        double number;
        if (ParameterProbe::shownNumber(shown, &number)) {
            if (firstNumeric < 0)
                firstNumeric = step;
            lastNumeric = step;
        } else {
            words.insert(shown);
        }
    }

    double target;
    std::string unit;
    bool isNumber = leadingNumber(text, &target, &unit) && (unit.empty() || sameText(unit, label));
    if (firstNumeric < 0 || !isNumber) {
        std::string choices = joined(words);
        if (firstNumeric >= 0) {
            double low, high;
            numericRun(probe, firstNumeric, lastNumeric, &low, &high);
            choices = probe.textAt(low) + " .. " + probe.textAt(high) +
                      (label.empty() ? "" : " " + label) + (words.empty() ? "" : " or " + choices);
        }
        *error = name + ": '" + requested + "' is not a value it shows (" + choices + ")";
        return false;
    }

    double low, high;
    numericRun(probe, firstNumeric, lastNumeric, &low, &high);
    double lowNumber = 0.0, highNumber = 0.0;
    probe.numberAt(low, &lowNumber);
    probe.numberAt(high, &highNumber);
    const bool rising = highNumber >= lowNumber;
    const double least = rising ? lowNumber : highNumber;
    const double most = rising ? highNumber : lowNumber;
    // Only rounding error may pass an end.
    const double slack = 1e-9 * std::max(1.0, std::fabs(most - least));
    if (target < least - slack || target > most + slack) {
        *error = name + ": " + text + " is outside " + probe.textAt(low) + " .. " +
                 probe.textAt(high) + (label.empty() ? "" : " " + label) +
                 (words.empty() ? "" : " (or " + joined(words) + ")");
        return false;
    }

    // Bisection for the first value whose number has reached the target,
    // then the nearer of it and the step before it.
    double before = low, reached = high;
    double number = 0.0;
    probe.numberAt(low, &number);
    if ((rising && number >= target) || (!rising && number <= target)) {
        reached = low;
    } else {
        for (int i = 0; i < kBisections; ++i) {
            double middle = (before + reached) * 0.5;
            if (static_cast<float>(middle) == static_cast<float>(before) ||
                static_cast<float>(middle) == static_cast<float>(reached))
                break;
            double shown = 0.0;
            bool numeric = probe.numberAt(middle, &shown);
            if (numeric && ((rising && shown >= target) || (!rising && shown <= target)))
                reached = middle;
            else
                before = middle;
        }
    }
    double reachedNumber = target, beforeNumber = target;
    probe.numberAt(reached, &reachedNumber);
    bool beforeIsNumber = reached > low && probe.numberAt(before, &beforeNumber);
    double chosen = reached, chosenNumber = reachedNumber;
    if (beforeIsNumber && std::fabs(beforeNumber - target) < std::fabs(reachedNumber - target)) {
        chosen = before;
        chosenNumber = beforeNumber;
    }
    settle(probe, plugin, index, chosen, setting);
    setting->exact = std::fabs(chosenNumber - target) <= slack;
    return true;
}

} // namespace render
