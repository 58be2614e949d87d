/* tvfm-xwin: waits for a top-level X11 window by its name, or asks it to close.
 *
 *   tvfm-xwin wait NAME [SECONDS [PID]]  prints the window's id once it is mapped; gives up
 *                                        after SECONDS (default 30), or as soon as process PID
 *                                        has ended
 *   tvfm-xwin close NAME                 sends the window WM_DELETE_WINDOW, as a window
 *                                        manager's close button does
 *   tvfm-xwin icon NAME [SECONDS]        prints the sizes of the icons in the window's
 *                                        _NET_WM_ICON, such as "16x16 48x48", once it has one;
 *                                        gives up after SECONDS (default 30)
 *
 * Exit status: 0 on success, 1 when no such window was found, 2 on a usage or display error.
 */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/select.h>
#include <sys/types.h>
#include <time.h>

static int IgnoreErrors(Display* display, XErrorEvent* error) {
  /* A window may go away between listing and reading it. */
  (void)display;
  (void)error;
  return 0;
}

static int HasName(Display* display, Window window, const char* name) {
  int match = 0;
  Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* value = NULL;
  if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count,
                         &after, &value) == Success &&
      value) {
    match = type == utf8 && strcmp((const char*)value, name) == 0;
    XFree(value);
    if (match) return 1;
  }
  char* plain = NULL;
  if (XFetchName(display, window, &plain) && plain) {
    match = strcmp(plain, name) == 0;
    XFree(plain);
  }
  return match;
}

/* The first mapped child of the root window with that name, or None. */
static Window FindWindow(Display* display, const char* name) {
  Window root = DefaultRootWindow(display), parent, *children = NULL, found = None;
  unsigned int count = 0;
  if (!XQueryTree(display, root, &root, &parent, &children, &count)) return None;
  for (unsigned int i = 0; i < count && found == None; ++i) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, children[i], &attributes)) continue;
    if (attributes.map_state != IsViewable) continue;
    if (HasName(display, children[i], name)) found = children[i];
  }
  if (children) XFree(children);
  return found;
}

static double Now(void) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (double)now.tv_sec + (double)now.tv_nsec / 1e9;
}

static int ProcessGone(long pid) {
  return pid > 0 && kill((pid_t)pid, 0) != 0 && errno == ESRCH;
}

/* Checks again on every change below the root window, and at least every 100 ms for the
 * process to watch. */
/* Takes the events that came, then waits for the next one at most 0.1 s, or left if less. */
static void WaitForEvents(Display* display, double left) {
  while (XPending(display)) {
    XEvent event;
    XNextEvent(display, &event);
  }
  const double step = left < 0.1 ? left : 0.1;
  struct timeval timeout = {0, (long)(step * 1e6)};
  fd_set ready;
  FD_ZERO(&ready);
  FD_SET(ConnectionNumber(display), &ready);
  select(ConnectionNumber(display) + 1, &ready, NULL, NULL, &timeout);
}

static int Wait(Display* display, const char* name, double seconds, long pid) {
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  const double deadline = Now() + seconds;
  for (;;) {
    Window window = FindWindow(display, name);
    if (window != None) {
      printf("0x%lx\n", (unsigned long)window);
      return 0;
    }
    if (ProcessGone(pid)) {
      fprintf(stderr, "tvfm-xwin: process %ld ended before a window \"%s\" appeared\n", pid, name);
      return 1;
    }
    const double left = deadline - Now();
    if (left <= 0) {
      fprintf(stderr, "tvfm-xwin: no window \"%s\" within %g s\n", name, seconds);
      return 1;
    }
    WaitForEvents(display, left);
  }
}

static int Close(Display* display, const char* name) {
  Window window = FindWindow(display, name);
  if (window == None) {
    fprintf(stderr, "tvfm-xwin: no window \"%s\"\n", name);
    return 1;
  }
  XEvent event;
  memset(&event, 0, sizeof event);
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XSync(display, False);
  return 0;
}

/* Prints the sizes in the window's _NET_WM_ICON (width, height, then the pixels of each
 * icon); 0 when it holds at least one icon. */
static int PrintIconSizes(Display* display, Window window) {
  Atom icon = XInternAtom(display, "_NET_WM_ICON", False);
  Atom type;
  int format;
  unsigned long count = 0, after;
  unsigned char* value = NULL;
  if (XGetWindowProperty(display, window, icon, 0, 1L << 24, False, XA_CARDINAL, &type, &format,
                         &count, &after, &value) != Success ||
      !value) {
    return 1;
  }
  const long* data = (const long*)value; /* format 32 comes as longs */
  int icons = 0;
  for (unsigned long i = 0; format == 32 && i + 2 <= count;) {
    const unsigned long width = (unsigned long)data[i], height = (unsigned long)data[i + 1];
    if (width == 0 || height == 0 || width * height > count - i - 2) break;
    printf("%s%lux%lu", icons++ ? " " : "", width, height);
    i += 2 + width * height;
  }
  if (icons) printf("\n");
  XFree(value);
  return icons ? 0 : 1;
}

/* The window's icon may come after it is mapped: checks again on each change of its
 * properties. */
static int WaitForIcon(Display* display, const char* name, double seconds) {
  const double deadline = Now() + seconds;
  Window window = None;
  for (;;) {
    if (window == None) {
      window = FindWindow(display, name);
      if (window != None) XSelectInput(display, window, PropertyChangeMask);
    }
    if (window != None && PrintIconSizes(display, window) == 0) return 0;
    const double left = deadline - Now();
    if (left <= 0) {
      fprintf(stderr, "tvfm-xwin: no _NET_WM_ICON on a window \"%s\" within %g s\n", name, seconds);
      return 1;
    }
    WaitForEvents(display, left);
  }
}

int main(int argc, char** argv) {
  if (argc < 3 || (strcmp(argv[1], "wait") != 0 && strcmp(argv[1], "close") != 0 &&
                   strcmp(argv[1], "icon") != 0)) {
    fprintf(stderr,
            "usage: tvfm-xwin wait NAME [SECONDS [PID]] | tvfm-xwin close NAME | "
            "tvfm-xwin icon NAME [SECONDS]\n");
    return 2;
  }
  Display* display = XOpenDisplay(NULL);
  if (!display) {
    fprintf(stderr, "tvfm-xwin: cannot open display \"%s\"\n", XDisplayName(NULL));
    return 2;
  }
  XSetErrorHandler(IgnoreErrors);
  int status;
  if (strcmp(argv[1], "wait") == 0) {
    const double seconds = argc > 3 ? atof(argv[3]) : 30.0;
    const long pid = argc > 4 ? atol(argv[4]) : 0;
    status = Wait(display, argv[2], seconds, pid);
  } else if (strcmp(argv[1], "icon") == 0) {
    status = WaitForIcon(display, argv[2], argc > 3 ? atof(argv[3]) : 30.0);
  } else {
    status = Close(display, argv[2]);
  }
  XCloseDisplay(display);
  return status;
}
