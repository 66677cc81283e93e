// Decodes a GIF with giflib and prints what a viewer would find in it:
//   gif_probe FILE  ->  "WIDTHxHEIGHT, N frames"
#include <gif_lib.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  int error = 0;
  GifFileType* gif = DGifOpenFileName(argv[1], &error);
  if (gif == nullptr || DGifSlurp(gif) != GIF_OK) {
    std::printf("not decodable: giflib error %d\n", gif != nullptr ? gif->Error : error);
    return 1;
  }
  std::printf("%dx%d, %d frames\n", gif->SWidth, gif->SHeight, gif->ImageCount);
  DGifCloseFile(gif, &error);
  return 0;
}
