#pragma once
// The Option key as the program reads it: held or not, inverted when the application preferences
// say so (their switch 'iopt').

bool IsKorOptionKeyDown();
