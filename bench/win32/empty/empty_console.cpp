// The check benchmark's yardstick: a console program that does nothing, built as the check is.
int wmain() {
  return 0;
}
