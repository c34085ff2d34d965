#include "platform/sdk/SdkScreen.h"

#include <glm/vec2.hpp>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

constexpr float kControlHeight = 120.0f;
constexpr float kControlGap = 30.0f;
// The centre of the first control above the bottom edge: the controls stay under the message on a landscape
// screen, whose canvas is as tall as a portrait one is wide.
constexpr float kFirstControlY = 130.0f;

// A child laid out between two anchor corners of the parent, with a margin-free size.
Object* AddPanel(Object& parent, const std::string& name, glm::vec2 anchorMin, glm::vec2 anchorMax) {
  Object* panel = CreateObject(name, &parent.GetTransform());
  auto* rect = panel->AddComponent<RectTransform>();
  rect->SetAnchors(anchorMin, anchorMax);
  rect->SetSizeDelta(glm::vec2(0.0f));
  rect->SetAnchoredPosition(glm::vec2(0.0f));
  return panel;
}

Text* AddText(Object& parent, const std::string& name, glm::vec2 anchorMin, glm::vec2 anchorMax, float size) {
  auto* text = AddPanel(parent, name, anchorMin, anchorMax)->AddComponent<Text>();
  text->fontSize = size;
  text->raycastTarget = false;
  return text;
}

}  // namespace

SdkScreen::SdkScreen(const std::string& name, const std::string& title) {
  Object* root = CreateObject(name);
  DontDestroyOnLoad(*root);
  auto* canvas = root->AddComponent<Canvas>();
  canvas->sortingOrder = kSortingOrder;
  canvas->matchWidthOrHeight = 0.5f;
  myRoot = root;

  // The backdrop takes every pointer press, so nothing under the screen reacts to it.
  auto* backdrop = AddPanel(*root, "Backdrop", glm::vec2(0.0f), glm::vec2(1.0f))->AddComponent<Image>();
  backdrop->color = Color{0.05f, 0.06f, 0.09f, 0.97f};
  AddText(*root, "Title", {0.05f, 0.75f}, {0.95f, 0.9f}, 72.0f)->SetText(title);
  myMessageTXT = AddText(*root, "Message", {0.05f, 0.4f}, {0.95f, 0.7f}, 48.0f);
}

SdkScreen::~SdkScreen() { Close(); }

void SdkScreen::AddControl(const std::string& name, const std::string& label, std::function<void()> onClick) {
  if (!myRoot) return;
  Object* control = AddPanel(*myRoot, name, {0.5f, 0.0f}, {0.5f, 0.0f});
  auto* rect = control->GetComponent<RectTransform>();
  rect->SetSizeDelta({600.0f, kControlHeight});
  rect->SetAnchoredPosition({0.0f, kFirstControlY + static_cast<float>(myControlCount++) * (kControlHeight + kControlGap)});
  auto* image = control->AddComponent<Image>();
  image->sprite = "RoundedPanel";
  image->cornerRadius = 30.0f;
  image->color = Color{0.85f, 0.85f, 0.9f, 1.0f};
  control->AddComponent<Button>()->OnClick.Add(std::move(onClick), control->Life());
  auto* text = AddText(*control, "Label", glm::vec2(0.0f), glm::vec2(1.0f), 48.0f);
  text->color = Color::Black();
  text->SetText(label);
}

void SdkScreen::SetMessage(const std::string& message) {
  if (myMessageTXT) myMessageTXT->SetText(message);
}

void SdkScreen::Close() {
  if (myRoot) Destroy(myRoot.Get());
  myRoot = nullptr;
}

}  // namespace platform
