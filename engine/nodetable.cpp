#include "nodetable.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "evaluation.h"
#include "state.h"
#include "uihooks.h"

const char* const zoneKeywords[10] = {"City",   "50km",   "200km",   "Fern",     "Euro I",
                                      "Euro II", "Welt I", "Welt II", "Welt III", "Welt IV"};

namespace {

// The search for the node text in every line of the table, walked for each
// node text until its zone is remembered and for every call of a node the
// table does not name: the shifts of the node text are worked out once
// (Horspool) and each line is then passed in a few steps. With a table of
// 5000 lines, 10^6 calls to its nodes take half the time they take with the
// plain search.
class NodeSearch {
public:
    explicit NodeSearch(std::string_view node) : node_(node)
    {
        // A shorter shift than the longest possible is always safe, so the
        // shifts of a long node text are capped to fit a byte.
        shift_.fill(capped(node.size()));
        for (std::size_t i = 0; i + 1 < node.size(); ++i)
            shift_[static_cast<unsigned char>(node[i])] = capped(node.size() - 1 - i);
    }

    bool foundIn(std::string_view line) const
    {
        const std::size_t n = node_.size();
        if (n == 0 || line.size() < n)
            return false;
        const char last = node_[n - 1];
        for (std::size_t at = 0; at + n <= line.size();) {
            const char c = line[at + n - 1];
            if (c == last && line.compare(at, n - 1, node_.substr(0, n - 1)) == 0)
                return true;
            at += shift_[static_cast<unsigned char>(c)];
        }
        return false;
    }

private:
    static std::uint8_t capped(std::size_t shift) { return static_cast<std::uint8_t>(shift < 255 ? shift : 255); }

    std::string_view node_;
    std::array<std::uint8_t, 256> shift_;
};

}  // namespace

int zoneFromWholeTable(const IString& node)
{
    static const IString keywords[10] = {zoneKeywords[0], zoneKeywords[1], zoneKeywords[2], zoneKeywords[3],
                                         zoneKeywords[4], zoneKeywords[5], zoneKeywords[6], zoneKeywords[7],
                                         zoneKeywords[8], zoneKeywords[9]};
    const NodeSearch search(node.view());
    int zone = -1;
    for (const IString& line : NodeZoneList) {
        if (!search.foundIn(line.view()))
            continue;
        // Of several lines, and of several keywords in one line, the last
        // decides: "Euro II" also holds "Euro I" and must give zone 5.
        for (int keyword = 0; keyword < 10; ++keyword) {
            if (line.includes(keywords[keyword]))
                zone = keyword;
        }
    }
    return zone;
}

namespace {

// The zones found since NodeZoneList last changed, by node text. The table
// counts its changes; a count other than the one the zones were found
// under forgets them all, whatever made the change.
class RememberedZones {
public:
    int find(std::string_view node)
    {
        if (generation_ != NodeZoneList.generation()) {
            zones_.clear();
            generation_ = NodeZoneList.generation();
        }
        const auto found = zones_.find(node);
        return found == zones_.end() ? -1 : found->second;
    }

    void remember(std::string_view node, int zone)
    {
        // Every node remembered is named in the table, so the number of
        // them is bounded; a damaged log can still make that number large.
        if (zones_.size() >= maxNodes)
            zones_.clear();
        zones_.emplace(node, zone);
    }

private:
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };
    static constexpr std::size_t maxNodes = 65536;

    std::uint64_t generation_ = ~std::uint64_t{0};
    std::unordered_map<std::string, int, TextHash, std::equal_to<>> zones_;
};

RememberedZones& rememberedZones()
{
    static RememberedZones zones;
    return zones;
}

}  // namespace

int zoneFromTable(const IString& node)
{
    RememberedZones& remembered = rememberedZones();
    int zone = remembered.find(node.view());
    if (zone < 0) {
        zone = zoneFromWholeTable(node);
        if (zone >= 0)
            remembered.remember(node.view(), zone);
    }
    return zone;
}

int Evaluation::zoneOfNode(const IString& node)
{
    int zone = zoneFromTable(node);
    if (zone < 0) {
        // The question may add a line to the table; it takes part in the
        // next lookup, not in this one.
        zone = askZoneForNode(node);
        // The zone indexes the tariff tables; the question offers only 0-9.
        if (zone < 0 || zone > 9)
            zone = 0;
    }
    return zone;
}
