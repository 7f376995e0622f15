#include "engine/ui/LayoutLoader.h"

#include <algorithm>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/res/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RoundedPanel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiColor.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// Includes nested deeper than this are taken for a mistake.
constexpr int MaxIncludeDepth = 16;

// Parses JSON text; on failure returns nothing and the parser's message. A
// number too large for a double ("1e999") is a failure of its own kind.
std::optional<Json> parseJson(std::string_view text, std::string& problem) {
    try {
        return Json::parse(text);
    } catch (const Json::exception& e) {
        problem = e.what();
        return std::nullopt;
    }
}

// The included root with the including node's keys laid over it.
Json mergeInclude(Json base, const Json& over) {
    if (!base.is_object()) return base;
    for (auto& [key, value] : over.items()) {
        if (key == "include") continue;
        if (key == "children" && value.is_array() && base["children"].is_array()) {
            for (auto& child : value)
                base["children"].push_back(child);
        } else if ((key == "rect" || key == "components") && value.is_object() &&
                   base[key].is_object()) {
            base[key].merge_patch(value);
        } else {
            base[key] = value;
        }
    }
    base.erase("include");
    return base;
}

class Builder {
public:
    explicit Builder(std::string source) { files.push_back(std::move(source)); }

    Node* buildNode(const Json& j, Node& parent, const std::string& at) {
        // Every level of nesting costs stack and a longer path in messages;
        // a real layout is a few levels deep.
        if (depth >= MaxDepth) {
            error(at, "nodes nest deeper than " + std::to_string(MaxDepth) + " levels");
            return nullptr;
        }
        ++depth;
        Node* built = buildNodeAtDepth(j, parent, at);
        --depth;
        return built;
    }

private:
    static constexpr int MaxDepth = 100;
    int depth = 0;

    Node* buildNodeAtDepth(const Json& j, Node& parent, const std::string& at) {
        if (!j.is_object()) {
            error(at, "a node must be an object");
            return nullptr;
        }
        if (j.contains("include")) return buildInclude(j, parent, at);

        checkKeys(j, at, {"name", "active", "rect", "scale", "rotation", "components", "children"});
        std::string name;
        readString(j, "name", at, name);
        Node* node = parent.createChild(name);

        auto* rt = node->addComponent<RectTransform>();
        if (auto it = j.find("rect"); it == j.end())
            rt->stretchToParent();
        else
            readRect(*it, at + ".rect", *rt);

        glm::vec2 scale(1.0f);
        readVec2(j, "scale", at, scale);
        node->setLocalScale(glm::vec3(scale, 1.0f));
        float rotation = 0.0f;
        readValue(j, "rotation", at, rotation);
        if (rotation != 0.0f) node->setLocalEulerAngles({0.0f, 0.0f, rotation});

        Slider* slider = nullptr;
        float sliderValue = 0.0f;
        if (auto it = j.find("components"); it != j.end())
            readComponents(*it, at + ".components", *node, slider, sliderValue);

        if (auto it = j.find("children"); it != j.end()) {
            if (!it->is_array())
                error(at + ".children", "expected an array of nodes");
            else
                for (std::size_t i = 0; i < it->size(); ++i)
                    buildNode((*it)[i], *node, at + ".children[" + std::to_string(i) + "]");
        }
        // The slider's fill is a child, so its value goes in once children exist.
        if (slider) slider->setValue(sliderValue);

        bool active = true;
        readValue(j, "active", at, active);
        if (!active) node->setActive(false);
        return node;
    }

    void error(const std::string& at, const std::string& problem) const {
        Log::error("layout " + chain() + " at " + at + ": " + problem);
    }

private:
    std::string chain() const {
        std::string text;
        for (auto& file : files)
            text += (text.empty() ? "" : " > ") + file;
        return text;
    }

    Node* buildInclude(const Json& j, Node& parent, const std::string& at) {
        const Json& includeValue = j["include"];
        if (!includeValue.is_string()) {
            error(at + ".include", "expected a resource path");
            return nullptr;
        }
        std::string path = includeValue.get<std::string>();
        if (std::find(files.begin(), files.end(), path) != files.end() ||
            static_cast<int>(files.size()) > MaxIncludeDepth) {
            error(at + ".include", "include loops back to " + path);
            return nullptr;
        }
        auto text = Resources::readText(path);
        if (!text) {
            error(at + ".include", "cannot read " + path);
            return nullptr;
        }
        std::string problem;
        auto base = parseJson(*text, problem);
        if (!base) {
            error(at + ".include", path + " is not valid JSON: " + problem);
            return nullptr;
        }
        files.push_back(path);
        Node* node = buildNode(mergeInclude(std::move(*base), j), parent, "(root)");
        files.pop_back();
        return node;
    }

    void readRect(const Json& j, const std::string& at, RectTransform& rt) {
        if (!j.is_object()) {
            error(at, "expected an object");
            return;
        }
        checkKeys(j, at, {"stretch", "anchorMin", "anchorMax", "pivot", "pos", "size"});
        bool stretch = false;
        readValue(j, "stretch", at, stretch);
        if (stretch) rt.stretchToParent();
        readVec2(j, "anchorMin", at, rt.anchorMin);
        readVec2(j, "anchorMax", at, rt.anchorMax);
        readVec2(j, "pivot", at, rt.pivot);
        readVec2(j, "size", at, rt.sizeDelta);
        glm::vec2 pos(0.0f);
        readVec2(j, "pos", at, pos);
        rt.setAnchoredPosition(pos);
    }

    void readComponents(const Json& j, const std::string& at, Node& node, Slider*& slider,
                        float& sliderValue) {
        if (!j.is_object()) {
            error(at, "expected an object");
            return;
        }
        checkKeys(j, at, {"panel", "image", "text", "button", "slider", "scroll", "group"});
        auto part = [&](const char* key) -> const Json* {
            auto it = j.find(key);
            if (it == j.end()) return nullptr;
            if (!it->is_object()) {
                error(at + "." + key, "expected an object");
                return nullptr;
            }
            return &*it;
        };
        if (auto* p = part("panel"))
            readPanel(*p, at + ".panel", *node.addComponent<RoundedPanel>());
        if (auto* p = part("image")) readImage(*p, at + ".image", *node.addComponent<Image>());
        if (auto* p = part("text")) readText(*p, at + ".text", *node.addComponent<Text>());
        if (auto* p = part("button")) {
            auto& button = *node.addComponent<Button>();
            checkKeys(*p, at + ".button", {"interactable", "pressScale"});
            readValue(*p, "interactable", at + ".button", button.interactable);
            readValue(*p, "pressScale", at + ".button", button.pressScale);
        }
        if (auto* p = part("slider")) {
            slider = node.addComponent<Slider>();
            readSlider(*p, at + ".slider", *slider, sliderValue);
        }
        if (auto* p = part("scroll")) {
            auto& scroll = *node.addComponent<ScrollView>();
            std::string a = at + ".scroll";
            checkKeys(*p, a, {"content", "inertia", "decelerationRate"});
            readString(*p, "content", a, scroll.contentPath);
            readValue(*p, "inertia", a, scroll.inertia);
            readValue(*p, "decelerationRate", a, scroll.decelerationRate);
        }
        if (auto* p = part("group")) {
            auto& group = *node.addComponent<CanvasGroup>();
            std::string a = at + ".group";
            checkKeys(*p, a, {"alpha", "interactable", "blocksRaycasts"});
            readValue(*p, "alpha", a, group.alpha);
            readValue(*p, "interactable", a, group.interactable);
            readValue(*p, "blocksRaycasts", a, group.blocksRaycasts);
        }
    }

    void readPanel(const Json& j, const std::string& at, RoundedPanel& panel) {
        checkKeys(j, at,
                  {"color", "radius", "borderWidth", "borderColor", "shadowColor", "shadowOffset",
                   "shadowBlur", "raycastTarget"});
        readColor(j, "color", at, panel.color);
        readValue(j, "radius", at, panel.cornerRadius);
        readValue(j, "borderWidth", at, panel.borderWidth);
        readColor(j, "borderColor", at, panel.borderColor);
        readColor(j, "shadowColor", at, panel.shadowColor);
        readVec2(j, "shadowOffset", at, panel.shadowOffset);
        readValue(j, "shadowBlur", at, panel.shadowBlur);
        readValue(j, "raycastTarget", at, panel.raycastTarget);
    }

    void readImage(const Json& j, const std::string& at, Image& image) {
        checkKeys(j, at,
                  {"texture", "atlas", "cell", "icon", "color", "fill", "preserveAspect", "aspect",
                   "raycastTarget"});
        readString(j, "texture", at, image.texture);
        readString(j, "atlas", at, image.atlas);
        readValue(j, "cell", at, image.cell);
        readString(j, "icon", at, image.icon);
        readColor(j, "color", at, image.color);
        readValue(j, "preserveAspect", at, image.preserveAspect);
        readValue(j, "aspect", at, image.aspect);
        readValue(j, "raycastTarget", at, image.raycastTarget);
        auto fill = j.find("fill");
        if (fill == j.end()) return;
        std::string a = at + ".fill";
        if (!fill->is_object()) {
            error(a, "expected an object");
            return;
        }
        checkKeys(*fill, a, {"method", "amount", "origin", "clockwise"});
        std::string method = "horizontal";
        readString(*fill, "method", a, method);
        if (method == "horizontal")
            image.fillMethod = FillMethod::Horizontal;
        else if (method == "vertical")
            image.fillMethod = FillMethod::Vertical;
        else if (method == "radial360")
            image.fillMethod = FillMethod::Radial360;
        else
            error(a + ".method", "unknown fill method \"" + method + "\"");
        float amount = 1.0f;
        readValue(*fill, "amount", a, amount);
        image.setFillAmount(amount);
        readValue(*fill, "origin", a, image.fillOrigin);
        readValue(*fill, "clockwise", a, image.fillClockwise);
    }

    void readText(const Json& j, const std::string& at, Text& text) {
        checkKeys(j, at,
                  {"text", "font", "size", "color", "align", "bestFit", "minSize", "outline",
                   "shadow", "raycastTarget"});
        readString(j, "text", at, text.text);
        readString(j, "font", at, text.font);
        readValue(j, "size", at, text.fontSize);
        readColor(j, "color", at, text.color);
        readValue(j, "bestFit", at, text.bestFit);
        readValue(j, "minSize", at, text.minFontSize);
        readValue(j, "raycastTarget", at, text.raycastTarget);
        std::string align;
        if (readString(j, "align", at, align)) {
            static const char* Names[] = {"upperLeft",  "upperCenter",  "upperRight",
                                          "middleLeft", "middleCenter", "middleRight",
                                          "lowerLeft",  "lowerCenter",  "lowerRight"};
            auto found = std::find(std::begin(Names), std::end(Names), align);
            if (found == std::end(Names))
                error(at + ".align", "unknown alignment \"" + align + "\"");
            else
                text.alignment = static_cast<TextAlignment>(found - std::begin(Names));
        }
        if (auto it = j.find("outline"); it != j.end() && it->is_object()) {
            text.outline = true;
            checkKeys(*it, at + ".outline", {"color", "width"});
            readColor(*it, "color", at + ".outline", text.outlineColor);
            readValue(*it, "width", at + ".outline", text.outlineWidth);
        } else if (it != j.end()) {
            readValue(j, "outline", at, text.outline);
        }
        if (auto it = j.find("shadow"); it != j.end() && it->is_object()) {
            text.shadow = true;
            checkKeys(*it, at + ".shadow", {"color", "offset"});
            readColor(*it, "color", at + ".shadow", text.shadowColor);
            readVec2(*it, "offset", at + ".shadow", text.shadowOffset);
        } else if (it != j.end()) {
            readValue(j, "shadow", at, text.shadow);
        }
    }

    void readSlider(const Json& j, const std::string& at, Slider& slider, float& value) {
        checkKeys(j, at, {"fill", "value", "direction"});
        readString(j, "fill", at, slider.fillPath);
        readValue(j, "value", at, value);
        std::string direction;
        if (!readString(j, "direction", at, direction)) return;
        if (direction == "leftToRight")
            slider.direction = Slider::Direction::LeftToRight;
        else if (direction == "rightToLeft")
            slider.direction = Slider::Direction::RightToLeft;
        else if (direction == "bottomToTop")
            slider.direction = Slider::Direction::BottomToTop;
        else if (direction == "topToBottom")
            slider.direction = Slider::Direction::TopToBottom;
        else
            error(at + ".direction", "unknown direction \"" + direction + "\"");
    }

    // --- typed fields: a wrong type logs and leaves the default ------------------

    void checkKeys(const Json& j, const std::string& at, std::initializer_list<const char*> known) {
        for (auto& item : j.items()) {
            const std::string& key = item.key();
            if (std::none_of(known.begin(), known.end(), [&](const char* k) { return key == k; }))
                error(at, "unknown key \"" + key + "\"");
        }
    }

    const Json* field(const Json& j, const char* key) {
        auto it = j.find(key);
        return it == j.end() ? nullptr : &*it;
    }

    // A number, a whole number or true or false at key, when it is there; a
    // value of another kind is a mistake in the layout.
    template <typename T>
    void readValue(const Json& j, const char* key, const std::string& at, T& out) {
        auto* v = field(j, key);
        if (!v) return;
        bool fits = false;
        const char* expected = "";
        if constexpr (std::is_same_v<T, bool>) {
            fits = v->is_boolean();
            expected = "expected true or false";
        } else if constexpr (std::is_integral_v<T>) {
            fits = v->is_number_integer();
            expected = "expected a whole number";
        } else {
            fits = v->is_number();
            expected = "expected a number";
        }
        if (fits)
            out = v->get<T>();
        else
            error(at + "." + key, expected);
    }

    bool readString(const Json& j, const char* key, const std::string& at, std::string& out) {
        auto* v = field(j, key);
        if (!v) return false;
        if (!v->is_string()) {
            error(at + "." + key, "expected a string");
            return false;
        }
        out = v->get<std::string>();
        return true;
    }

    // A number stands for the same value twice ("scale": 1.2).
    void readVec2(const Json& j, const char* key, const std::string& at, glm::vec2& out) {
        auto* v = field(j, key);
        if (!v) return;
        if (v->is_number())
            out = glm::vec2(v->get<float>());
        else if (v->is_array() && v->size() == 2 && (*v)[0].is_number() && (*v)[1].is_number())
            out = {(*v)[0].get<float>(), (*v)[1].get<float>()};
        else
            error(at + "." + key, "expected [x, y]");
    }

    void readColor(const Json& j, const char* key, const std::string& at, glm::vec4& out) {
        auto* v = field(j, key);
        if (!v) return;
        if (v->is_string()) {
            if (auto color = parseUiColor(v->get<std::string>())) {
                out = *color;
                return;
            }
        } else if (v->is_array() && (v->size() == 3 || v->size() == 4) &&
                   std::all_of(v->begin(), v->end(), [](const Json& c) { return c.is_number(); })) {
            out = {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>(),
                   v->size() == 4 ? (*v)[3].get<float>() : 1.0f};
            return;
        }
        error(at + "." + key,
              "expected a colour (\"#RRGGBB\", \"#RRGGBBAA\", a name or [r, g, b, a])");
    }

    std::vector<std::string> files;
};

}  // namespace

Node* LayoutLoader::load(std::string_view path, Node& parent) {
    auto text = Resources::readText(path);
    if (!text) {
        Log::error("layout " + std::string(path) + ": cannot read the file");
        return nullptr;
    }
    return loadFromText(*text, path, parent);
}

Node* LayoutLoader::loadFromText(std::string_view json, std::string_view source, Node& parent) {
    std::string problem;
    auto root = parseJson(json, problem);
    if (!root) {
        Log::error("layout " + std::string(source) + ": " + problem);
        return nullptr;
    }
    return Builder(std::string(source)).buildNode(*root, parent, "(root)");
}

}  // namespace engine
