// Pictures of the chat screen for people to look at (build/screenshots/chat_*.png).
#include <gtest/gtest.h>
