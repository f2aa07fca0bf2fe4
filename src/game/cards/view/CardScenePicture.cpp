/*
 * Paints card scenes into m_image with cairo, either as seen by a scene's camera or as a flat row.
 * Each public drawing of a scene opens its own cairo context, paints the backdrop, adds its shapes
 * and marks the image as changed at the end. World shapes become four corners that the painter
 * projects, and since there is no depth test the cards are sorted from far to near.
 * DrawCardThrough then picks back or face for each card and maps the face drawn by DrawCardFace
 * onto the projected corners.
 */
#include "game/cards/view/CardScenePicture.hpp"

#include <algorithm>
#include <array>
#include <cairo.h>
#include <cmath>
#include <map>

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/rendering/Camera.hpp"
#include "platform/engine/rendering/SpriteRenderer.hpp"

#include "platform/engine/rendering/pictures/PictureFont.hpp"
#include "platform/engine/rendering/pictures/PicturePainter.hpp"
#include "platform/engine/rendering/pictures/PictureTexture.hpp"

namespace CardCollection {

namespace {

const Platform::Color kBackdropTop{0.07f, 0.08f, 0.16f, 1.0f};
const Platform::Color kBackdropBottom{0.16f, 0.10f, 0.26f, 1.0f};
const Platform::Color kCardBack{0.12f, 0.18f, 0.42f, 1.0f};
const Platform::Color kCardBackLine{0.35f, 0.50f, 0.95f, 1.0f};
const Platform::Color kPack{0.85f, 0.30f, 0.22f, 1.0f};
const Platform::Color kPackTop{0.98f, 0.78f, 0.30f, 1.0f};
const Platform::Color kCutLine{1.0f, 1.0f, 0.85f, 1.0f};
const Platform::Color kDeck{0.22f, 0.22f, 0.30f, 1.0f};

// The corner order is fixed and used by index elsewhere: 0 bottom left, 1 bottom right, 2 top
// right, 3 top left, seen from the front. The lift moves the whole rectangle up in local units
// before it is transformed.
std::array<Platform::Vector3, 4> Quad(const Platform::Transform& at, float width, float height, float lift = 0.0f) {
  const float w = width / 2.0f, h = height / 2.0f;
  return {at.TransformPoint({-w, -h + lift, 0.0f}), at.TransformPoint({w, -h + lift, 0.0f}),
          at.TransformPoint({w, h + lift, 0.0f}), at.TransformPoint({-w, h + lift, 0.0f})};
}

// The factor is the share of brightness kept, so 0.35 is darker than 0.8. Alpha is left alone.
Platform::Color Darker(Platform::Color c, float by) { return {c.r * by, c.g * by, c.b * by, c.a}; }

// Centres the inked area on the point. Cairo starts text at an origin that differs from the ink by
// the bearing, so that is taken off too: for cx = 100, width 40 and bearing 2 the origin is 78 and
// the ink runs from 80 to 120.
void Text(cairo_t* cr, const std::string& text, double cx, double cy, double size, Platform::Color colour) {
  cairo_set_font_face(cr, Platform::PictureFont::Bold());
  cairo_set_font_size(cr, size);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a);
  cairo_move_to(cr, cx - extents.width / 2.0 - extents.x_bearing, cy - extents.height / 2.0 - extents.y_bearing);
  cairo_show_text(cr, text.c_str());
}

// A texture stretched over the parallelogram from `origin` along to `right` and down to
// `bottom` (image points), as a flat card or pack in view; false when it has no pixels.
bool PaintOnto(cairo_t* cr, const std::shared_ptr<Platform::Texture>& texture, Platform::Vector2 origin, Platform::Vector2 right,
               Platform::Vector2 bottom) {
  if (!texture || !Platform::HasPixels(texture.get())) return false;
  cairo_matrix_t map;
  // Sends the unit square to the picture: (0,0) to origin, (1,0) to right and (0,1) to bottom. The
  // texture can then be painted at size 1 by 1.
  cairo_matrix_init(&map, right.x - origin.x, right.y - origin.y, bottom.x - origin.x, bottom.y - origin.y, origin.x, origin.y);
  // The determinant is the parallelogram's area, near zero for a card seen edge-on. Such a matrix
  // can't be inverted and would put the cairo context into an error state, which would stop all
  // later drawing.
  if (std::fabs(map.xx * map.yy - map.xy * map.yx) < 1e-6) return false;
  cairo_save(cr);
  cairo_transform(cr, &map);
  Platform::PaintTexture(cr, *texture, {0.0f, 0.0f, 1.0f, 1.0f}, 0.0, 0.0, 1.0, 1.0, 1.0);
  cairo_restore(cr);
  return true;
}

}  // namespace

// Draws an upright face with its top-left corner at x, y. All measures are shares of the width or
// height, so the same code serves the flat row and the fixed-size face that DrawCardThrough maps.
// The picture layers end at 0.7 of the height, with the name at 0.82 and the rarity title at 0.92.
void CardScenePicture::DrawCardFace(cairo_t* cr, const CardsUI_3DCard& card, const RaritiesConfig& rarities, double x,
                                    double y, double width, double height, bool withTitle) {
  const auto rarity = Cards::GetCardRarity(card.Card());
  const Platform::Color frame = rarities.GetRarityColor(rarity);
  const double border = width * 0.06;
  cairo_set_source_rgba(cr, frame.r, frame.g, frame.b, 1.0);
  cairo_rectangle(cr, x, y, width, height);
  cairo_fill(cr);
  const Platform::Color inner = Darker(frame, 0.35f);
  cairo_set_source_rgba(cr, inner.r, inner.g, inner.b, 1.0);
  cairo_rectangle(cr, x + border, y + border, width - 2 * border, height - 2 * border);
  cairo_fill(cr);
  // The downloaded layers in their order, where they have arrived.
  if (const auto& material = card.SharedMat())
    for (const char* layer : {"_T_Card_Background", "_T_Card_Midground", "_T_Card_Foreground", "_Logo"})
      if (auto texture = material->GetTexture(layer); texture && Platform::HasPixels(texture.get()))
        Platform::PaintTexture(cr, *texture, {0.0f, 0.0f, 1.0f, 1.0f}, x + border, y + border, width - 2 * border,
                               height * 0.7 - border, 1.0);
  // The shine sweeps across as the card turns.
  const double shine = card.RevealShine();
  // Both ends are excluded, so no band is left on a card whose shine hasn't started or is over.
  if (shine > 0.0 && shine < 1.0) {
    cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, 0.35);
    // The band is centred on the progress: at 0.5 on a face 200 wide it covers 84 to 116.
    const double band = x + width * shine;
    cairo_rectangle(cr, band - width * 0.08, y, width * 0.16, height);
    cairo_fill(cr);
  }
  // Colours the rarity title further down; the card's name itself is drawn in white.
  const Platform::Color name = card.NameColour();
  Text(cr, card.Name(), x + width / 2.0, y + height * 0.82, std::max(6.0, height * 0.075), {1.0f, 1.0f, 1.0f, 1.0f});
  // The flag forces the title to be drawn, but its alpha still comes from the card's rarity
  // opacity.
  if (withTitle || card.RarityTitleVisible())
    Text(cr, card.RarityTitle(), x + width / 2.0, y + height * 0.92, std::max(5.0, height * 0.06),
         {name.r, name.g, name.b, card.RarityOpacity()});
}

// Draws one card as the camera sees it. A card with any corner that can't be projected is left out
// whole, since the mapping needs all of its corners.
void CardScenePicture::DrawCardThrough(cairo_t* cr, Platform::PicturePainter& painter, const CardsUI_3DCard& card,
                                       const RaritiesConfig& rarities) {
  const Platform::Vector3 size = CardsUI_UnlockAnimation::CardWorldLengthOnScaleOne;
  const Platform::Vector3 forward = painter.camera().transform().forward();
  const auto corners = Quad(card.transform(), size.x, size.y);
  std::array<Platform::Vector2, 4> image;
  bool visible = true;
  // The projection stands first in the condition, so it runs for every corner even after one has
  // failed.
  for (std::size_t i = 0; i < 4; ++i) visible = painter.Project(corners[i], image[i]) && visible;
  if (!visible) return;
  // Its front faces the camera when the card looks the camera's way.
  const bool faceUp = Platform::Vector3::Dot(card.transform().forward(), forward) > 0.0f;
  if (!faceUp) {
    // Seen from behind, the card's top-right corner (2) is the picture's top-left.
    if (const auto& material = card.SharedMat();
        material && PaintOnto(cr, material->GetTexture(CardsUI_3DCard::MaterialProperty(TextureType::Back)), image[2], image[3], image[1]))
      return;
    // The plain back, used when there is no material or its texture can't be painted: a filled
    // card with a smaller, darker panel inside.
    painter.Polygon(corners, kCardBack, kCardBackLine, 2.0f);
    const auto inner = Quad(card.transform(), size.x * 0.7f, size.y * 0.75f);
    painter.Polygon(inner, Darker(kCardBack, 0.8f), kCardBackLine, 1.5f);
    return;
  }
  // The face drawn upright, then mapped onto the card's corners as the camera sees them.
  const double faceWidth = 200.0, faceHeight = 265.0;
  cairo_save(cr);
  // Three corners fix the mapping: face point (0,0) goes to corner 3, (200,0) to corner 2 and
  // (0,265) to corner 0. The fourth follows from these, so the face is always a parallelogram,
  // without perspective narrowing.
  cairo_matrix_t map;
  // Top-left of the face is the card's top-left corner (corner 3).
  cairo_matrix_init(&map, (image[2].x - image[3].x) / faceWidth, (image[2].y - image[3].y) / faceWidth,
                    (image[0].x - image[3].x) / faceHeight, (image[0].y - image[3].y) / faceHeight, image[3].x, image[3].y);
  const double det = map.xx * map.yy - map.xy * map.yx;
  // An edge-on card has no area to draw on, and its matrix could not be applied.
  if (std::fabs(det) > 1e-6) {
    cairo_transform(cr, &map);
    DrawCardFace(cr, card, rarities, 0, 0, faceWidth, faceHeight);
  }
  cairo_restore(cr);
}

// Lays the active cards that have data side by side, without using a camera. It returns false
// before touching the image when there are none, so the earlier picture stays and the caller can
// draw something else.
bool CardScenePicture::DrawCardRow(const CardsRendering& rendering) {
  const RaritiesConfig& rarities = RaritiesConfig::Default();
  std::vector<const CardsUI_3DCard*> row;
  for (const auto& card : rendering.RenderCards())
    if (card && card->gameObject().activeSelf() && card->Card()) row.push_back(card.Get());
  if (row.empty()) return false;
  cairo_t* cr = cairo_create(m_image.surface());
  cairo_set_source_rgb(cr, kBackdropTop.r, kBackdropTop.g, kBackdropTop.b);
  cairo_paint(cr);
  const double w = m_image.width(), h = m_image.height();
  const double n = static_cast<double>(row.size());
  // As tall as the picture allows, narrower when the row would not fit across.
  const double cardWidth = std::min(h * 0.8 * 0.754, w / (n * 1.15 + 0.15));
  // The width limit counts n cards and n + 1 gaps of 0.15 card widths. For a picture 1000 wide and
  // four cards it is 1000 / 4.75, about 210.5; the row is then about 937 wide and starts one gap,
  // about 31.6, from the edge.
  const double cardHeight = cardWidth / 0.754, gap = cardWidth * 0.15;
  double x = (w - (n * cardWidth + (n - 1) * gap)) / 2.0;
  for (const CardsUI_3DCard* card : row) {
    DrawCardFace(cr, *card, rarities, x, (h - cardHeight) / 2.0, cardWidth, cardHeight, true);
    x += cardWidth + gap;
  }
  cairo_destroy(cr);
  m_image.MarkDirty();
  return true;
}

// Draws the scene of a CardsRendering. Without an active camera the image still gets its backdrop,
// so no older picture shows through.
void CardScenePicture::Draw(const CardsRendering& rendering) {
  cairo_t* cr = cairo_create(m_image.surface());
  cairo_set_source_rgb(cr, kBackdropTop.r, kBackdropTop.g, kBackdropTop.b);
  cairo_paint(cr);
  const Platform::Camera* camera = rendering.RenderCamera();
  if (camera && camera->gameObject().activeInHierarchy()) {
    Platform::PicturePainter painter(cr, *camera, m_image.width(), m_image.height(), Platform::PictureStyle{});
    // The forge background grows over everything behind the cards, in its colour.
    if (const auto colour = rendering.BackgroundColour(); colour && rendering.BackgroundScale() > 0.0f) {
      // The background's scale becomes its opacity: 40 gives 0.4, and 100 or more covers the
      // backdrop fully.
      cairo_set_source_rgba(cr, colour->r, colour->g, colour->b, std::min(1.0f, rendering.BackgroundScale() / 100.0f));
      cairo_paint(cr);
    }
    std::vector<const CardsUI_3DCard*> cards;
    for (const auto& card : rendering.RenderCards())
      if (card && card->gameObject().activeInHierarchy()) cards.push_back(card.Get());
    // Farthest first, so nearer cards paint over those behind them. Cards at equal depth may come
    // out in either order.
    std::sort(cards.begin(), cards.end(), [&](const CardsUI_3DCard* a, const CardsUI_3DCard* b) {
      return painter.Depth(a->transform().position()) > painter.Depth(b->transform().position());
    });
    const RaritiesConfig& rarities = RaritiesConfig::Default();
    for (const CardsUI_3DCard* card : cards) DrawCardThrough(cr, painter, *card, rarities);
    // The gem above the current card, in its rarity's colour.
    if (const Platform::GameObject* gem = rendering.GemObject(); gem && gem->activeInHierarchy() && rendering.GemSpriteRenderer() &&
                                                                 rendering.GemSpriteRenderer()->sprite()) {
      const Platform::Color colour = rarities.GetRarityColor(rendering.GetCurrentRarity());
      const Platform::Transform& at = gem->transform();
      // A diamond 0.8 wide and 1 high in the gem's own space. It is painted after the cards and so
      // lies over them whatever its depth.
      const std::array<Platform::Vector3, 4> diamond{at.TransformPoint({0.0f, 0.5f, 0.0f}), at.TransformPoint({0.4f, 0.0f, 0.0f}),
                                                     at.TransformPoint({0.0f, -0.5f, 0.0f}), at.TransformPoint({-0.4f, 0.0f, 0.0f})};
      painter.Polygon(diamond, colour, Darker(colour, 0.5f), 2.0f);
    }
    // A crushed card's pieces in flight.
    for (const auto& part : rendering.CrushCardParts())
      if (const Platform::SpriteRenderer* piece = part.Get(); piece && piece->gameObject().activeInHierarchy())
        painter.Polygon(Quad(piece->transform(), piece->size().x, piece->size().y), kCardBack, kCardBackLine, 1.5f);
  }
  cairo_destroy(cr);
  m_image.MarkDirty();
}

// Draws the pack opening from back to front: backdrop, pack with its cut, deck, then the loose
// cards. This order is fixed, so the cards appear over the pack and the deck even where they are
// farther away.
void CardScenePicture::Draw(const CardsUI_UnlockAnimation& sequence) {
  cairo_t* cr = cairo_create(m_image.surface());
  const double h = m_image.height();
  cairo_pattern_t* backdrop = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(backdrop, 0, kBackdropTop.r, kBackdropTop.g, kBackdropTop.b);
  cairo_pattern_add_color_stop_rgb(backdrop, 1, kBackdropBottom.r, kBackdropBottom.g, kBackdropBottom.b);
  cairo_set_source(cr, backdrop);
  cairo_paint(cr);
  cairo_pattern_destroy(backdrop);

  const auto& scene = sequence.SceneParts();
  if (scene.renderCamera) {
    Platform::PicturePainter painter(cr, *scene.renderCamera, m_image.width(), m_image.height(), Platform::PictureStyle{});
    const Platform::Vector3 pack = CardsUI_UnlockAnimation::CardPackWorldLengthOnScaleOne;
    if (sequence.PackShown() && scene.boosterPackObject) {
      const auto body = Quad(*scene.boosterPackObject, pack.x, pack.y);
      std::array<Platform::Vector2, 4> image;
      bool inView = true;
      // Projects every corner before the result is tested, as the texture needs all of them.
      for (std::size_t i = 0; i < 4; ++i) inView = painter.Project(body[i], image[i]) && inView;
      const auto& material = sequence.PackMaterial();
      // The pack's downloaded picture where it has arrived, else its plain foil.
      if (!inView || !material || !PaintOnto(cr, material->GetTexture("_T_BaseColor"), image[3], image[2], image[0]))
        painter.Polygon(body, kPack, Darker(kPack, 0.6f), 2.0f);
      // A strip one unit high along the pack's top edge: the lift of pack.y / 2 - 0.5 puts its
      // centre half a unit below that edge.
      const auto top = Quad(*scene.boosterPackObject, pack.x, 1.0f, pack.y / 2.0f - 0.5f);
      painter.Polygon(top, kPackTop);
      // The cut runs along the top as far as the finger has got.
      const float progress = std::clamp(sequence.LastCutProgress(), 0.0f, 1.0f);
      // Shown only while the pack waits to be opened; the last progress may remain set afterwards
      // and would otherwise leave a line on the pack.
      if (progress > 0.0f && sequence.OpeningState() == CardsUI_UnlockAnimation::State::WaitToOpen) {
        // The line lies 0.9 below the top, just inside the strip, and grows from the left edge. On
        // a pack 4 wide, a progress of 0.5 takes it from -2 to 0.
        const Platform::Vector3 from = scene.boosterPackObject->TransformPoint({-pack.x / 2.0f, pack.y / 2.0f - 0.9f, -0.01f});
        const Platform::Vector3 to = scene.boosterPackObject->TransformPoint({-pack.x / 2.0f + pack.x * progress, pack.y / 2.0f - 0.9f, -0.01f});
        painter.Line(from, to, kCutLine, 4.0f);
      }
    }
    // The deck's own cards; the collected ones on it are drawn with the others below.
    if (const Platform::GameObject* deck = sequence.CardsDeckObject(); sequence.DeckShown() && deck && deck->activeInHierarchy()) {
      const Platform::Vector3 card = CardsUI_UnlockAnimation::CardWorldLengthOnScaleOne;
      // Goes from the last child to the first, so the first one is painted on top.
      for (int j = deck->transform().childCount() - 1; j >= 0; --j) {
        Platform::Transform& child = deck->transform().GetChild(j);
        // Children with a card component are skipped here, or a collected card would be painted
        // twice.
        if (!child.gameObject().GetComponent<CardsUI_3DCard>())
          painter.Polygon(Quad(child, card.x, card.y), kDeck, Darker(kDeck, 0.5f), 2.0f);
      }
    }

    // Far cards first; until the pack is opened they lie inside it, out of sight.
    const bool inPack = sequence.OpeningState() == CardsUI_UnlockAnimation::State::Init ||
                        sequence.OpeningState() == CardsUI_UnlockAnimation::State::WaitToOpen;
    std::vector<const CardsUI_3DCard*> cards;
    for (const auto& card : sequence.SpawnedCards())
      if (card && !inPack && card->gameObject().activeInHierarchy()) cards.push_back(card.Get());
    // The same far-to-near order as for the other scene, needed because the cards overlap in the
    // stack and in the hand.
    std::sort(cards.begin(), cards.end(), [&](const CardsUI_3DCard* a, const CardsUI_3DCard* b) {
      return painter.Depth(a->transform().position()) > painter.Depth(b->transform().position());
    });
    for (const CardsUI_3DCard* card : cards)
      DrawCardThrough(cr, painter, *card, scene.raritiesConfig ? *scene.raritiesConfig : RaritiesConfig::Default());
  }
  cairo_destroy(cr);
  m_image.MarkDirty();
}

}  // namespace CardCollection
