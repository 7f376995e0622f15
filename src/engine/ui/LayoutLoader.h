#pragma once

#include <string_view>

namespace engine {

class Node;

// Builds interface node trees from JSON layouts under resources/layouts/.
//
// A node is an object; every key is optional:
//   "name": "play button",  "active": true,
//   "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
//            "pos": [0, 0], "size": [100, 100]}   (missing keys take these values;
//            without "rect" the node fills its parent; "stretch": true starts from
//            anchors 0..1 and size 0),
//   "scale": 1 or [sx, sy],  "rotation": degrees about z,
//   "components": {
//     "image":  {"texture": path | "atlas": path, "cell": n | "icon": name, "color",
//                "fill": {"method": "horizontal"|"vertical"|"radial360", "amount",
//                         "origin", "clockwise"}, "preserveAspect", "aspect", "raycastTarget"},
//     "panel":  {"color", "radius", "borderWidth", "borderColor", "shadowColor",
//                "shadowOffset", "shadowBlur", "raycastTarget"},
//     "text":   {"text", "font", "size", "color", "align": "upperLeft" .. "lowerRight",
//                "bestFit", "minSize", "outline": {"color", "width"},
//                "shadow": {"color", "offset"}, "raycastTarget"},
//     "button": {"interactable", "pressScale"},
//     "slider": {"fill": child path, "value", "direction": "leftToRight" | "rightToLeft" |
//                "bottomToTop" | "topToBottom"},
//     "scroll": {"content": child path, "inertia", "decelerationRate"},
//     "group":  {"alpha", "interactable", "blocksRaycasts"}},
//   "children": [ nodes ... ]
// Colours are "#RRGGBB", "#RRGGBBAA", a name, or [r, g, b(, a)] in 0..1.
//
// "include": "layouts/x.json" makes the node a copy of that file's root: the
// including node's keys override it ("rect" and "components" key by key), its
// children come after the included ones.
//
// Mistakes never stop the load: each goes to the error log as
// "layout FILE at PATH: PROBLEM" and the value keeps its default; a file that
// is missing or not JSON logs "layout FILE: PROBLEM" and builds nothing.
class LayoutLoader {
public:
    // Builds the layout at a resource path ("layouts/pause.json") as the last
    // child of parent; nullptr when nothing could be built.
    static Node* load(std::string_view path, Node& parent);
    // The same from JSON text; source names it in log lines.
    static Node* loadFromText(std::string_view json, std::string_view source, Node& parent);
};

}  // namespace engine
