/* Waits for a mapped top-level X window whose title matches a pattern and
 * prints its id, as `xdotool search --sync --onlyvisible --name` would.
 * xdotool stops at the first X error, and while Wine starts a program it
 * makes and destroys helper windows: one that vanishes between the listing
 * of the windows and the question about its attributes gives BadWindow, and
 * the search fails though the window it looks for comes up a moment later.
 * Here a window that has gone is simply no match.
 *   find_window PATTERN SECONDS   (PATTERN: an extended regular expression) */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <regex.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static int IgnoreError(Display* display, XErrorEvent* error) {
  (void)display;
  (void)error;
  return 0;
}

/* The window's title as the window manager would show it: _NET_WM_NAME
 * (UTF-8) where set, else WM_NAME. Null when it has none or has gone. */
static char* Title(Display* display, Window window) {
  Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  Atom net_name = XInternAtom(display, "_NET_WM_NAME", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* value = NULL;
  if (XGetWindowProperty(display, window, net_name, 0, 1024, False, utf8, &type, &format, &count,
                         &after, &value) == Success &&
      value != NULL && type == utf8 && format == 8) {
    char* title = strndup((const char*)value, count);
    XFree(value);
    return title;
  }
  if (value != NULL) XFree(value);
  char* name = NULL;
  if (XFetchName(display, window, &name) && name != NULL) {
    char* title = strdup(name);
    XFree(name);
    return title;
  }
  return NULL;
}

static Window FindMapped(Display* display, const regex_t* pattern) {
  Window root = DefaultRootWindow(display), parent = 0, *children = NULL;
  unsigned int count = 0;
  if (!XQueryTree(display, root, &root, &parent, &children, &count)) return 0;
  Window found = 0;
  for (unsigned int i = 0; i < count && found == 0; ++i) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, children[i], &attributes)) continue;
    if (attributes.map_state != IsViewable) continue;
    char* title = Title(display, children[i]);
    if (title != NULL && regexec(pattern, title, 0, NULL, 0) == 0) found = children[i];
    free(title);
  }
  if (children != NULL) XFree(children);
  return found;
}

static double Now(void) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec + now.tv_nsec / 1e9;
}

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: find_window PATTERN SECONDS\n");
    return 2;
  }
  regex_t pattern;
  if (regcomp(&pattern, argv[1], REG_EXTENDED | REG_NOSUB) != 0) {
    fprintf(stderr, "find_window: not a pattern: %s\n", argv[1]);
    return 2;
  }
  char* end = NULL;
  const double seconds = strtod(argv[2], &end);
  if (end == argv[2] || *end != '\0' || !(seconds > 0 && seconds <= 3600)) {
    fprintf(stderr, "find_window: not a number of seconds: %s\n", argv[2]);
    return 2;
  }
  Display* display = XOpenDisplay(NULL);
  if (display == NULL) {
    fprintf(stderr, "find_window: no display\n");
    return 1;
  }
  XSetErrorHandler(IgnoreError);
  const double deadline = Now() + seconds;
  Window found = 0;
  while ((found = FindMapped(display, &pattern)) == 0 && Now() < deadline) {
    const struct timespec pause = {0, 50 * 1000 * 1000};
    nanosleep(&pause, NULL);
  }
  XCloseDisplay(display);
  regfree(&pattern);
  if (found == 0) {
    fprintf(stderr, "find_window: no mapped window titled \"%s\" after %s s\n", argv[1], argv[2]);
    return 1;
  }
  printf("%lu\n", (unsigned long)found);
  return 0;
}
