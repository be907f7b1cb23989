#include "GUI/CProgressBar.h"

CProgressBar::CProgressBar() = default;

CProgressBar::CProgressBar(const std::string& imagePath, float x, float y, unsigned int maximum_)
    : image(std::make_unique<CTexture>(imagePath)), maximum(maximum_), position(x, y) {}

CProgressBar::~CProgressBar() = default;

unsigned int CProgressBar::getValue() { return value; }
void CProgressBar::setValue(unsigned int v) { value = v; }

void CProgressBar::add(unsigned int amount) {
    // Summed wide so that a huge amount fills the bar instead of wrapping round.
    const unsigned long long sum = static_cast<unsigned long long>(value) + amount;
    value = sum > maximum ? maximum : static_cast<unsigned int>(sum);
}

void CProgressBar::setPosition(float x, float y) { position = CVector2(x, y); }
CVector2& CProgressBar::getPosition() { return position; }

void CProgressBar::draw() {
    // An empty scale shows an empty bar; a value set past the maximum shows a
    // full one rather than repeating the picture beyond its right edge.
    float fraction = 0.0f;
    if (maximum > 0) fraction = value >= maximum ? 1.0f : static_cast<float>(value) / static_cast<float>(maximum);
    clipRect = {1, fraction, 0, 0};
    if (image && fraction > 0.0f) image->drawRegion(position, clipRect, 1, 0, 1, 1, 1, 1);
}

void CProgressBar::drawImage(float x, float y) {
    if (image) image->draw(x, y, 1, 0, 1, 1, 1, 1);
}
