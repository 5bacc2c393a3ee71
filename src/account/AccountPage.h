#pragma once

class ViewController;

// What the user centre's pushed pages share.
namespace AccountPage {
// The 23 × 23 "top_btn_ic_back.png" button on the left of the bar; its tap pops the page.
void addBackButton(ViewController *page);
// Pops the page off its navigation stack, animated.
void pop(ViewController *page);
} // namespace AccountPage
