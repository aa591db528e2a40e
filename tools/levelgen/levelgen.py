#!/usr/bin/env python3
# levelgen: writes the console scripts of data/levels/<pack>/ from the layouts in layouts.py.
#   python3 tools/levelgen/levelgen.py data/levels
# The scripts it writes are the levels' sources: the map tool runs them to save every ".map".
import os
import sys

BLOCKS = {'1': 'block1', '2': 'block2', '3': 'block3', '4': 'block4', '5': 'block5',
          'I': 'iron_block', 'A': 'acc_block', 'B': 'brake_block', 'S': 'shadow_block',
          'L': 'button_lock', 'X': 'expl_block', 'M': 'multiball_block', 'D': 'defaultball_block',
          'H': 'heavyball_block', 'U': 'um_block', 'V': 'um_block_v', 'G': 'ballgen_block', 'O': 'button'}
BONUS = {'m': 'ship_magnet', 'n': 'ship_default', 'b': 'ship_big', 's': 'ship_small', 'g': 'ship_gun',
         'z': 'blaster', 't': 'ball_triple', 'd': 'ball_default', 'f': 'ball_fast', 'w': 'ball_slow',
         'r': 'ball_fire', 'u': 'ball_multi', 'h': 'ball_heavy', 'c': '100', 'e': '500', 'a': 'add_blocks',
         'l': 'level_end', 'p': 'protection', 'y': 'spy', 'v': 'move_blocks', 'k': 'key', 'R': 'rocket',
         'o': 'ring', 'W': 'weight', 'O': 'bomb'}
HOLDERS = {'1', '2', '3', '4', '5', 'X', 'M', 'D', 'H'}
ENVS = {'space': 'space', 'uw': 'uw', 'gr': 'gr'}

def script(pack, number, title, env, rows, out):
    lines = ['# %s, level %d: %s' % (pack.capitalize(), number, title),
             '# Rows of 40 x 20 blocks, 42 pixels apart from x 27, 24 pixels apart from y 50.',
             'MapCreate', 'SetVar map.env %s' % env, 'SetVar map.name "%s"' % title]
    count = 0
    for r, row in enumerate(rows):
        blocks, _, bonuses = row.partition('|')
        assert len(blocks) <= 14 and len(bonuses) <= 14, (pack, number, r, row)
        bonuses = list(bonuses.ljust(len(blocks), '.'))
        # A bonus written beside its block goes to the nearest block of the row that can hold one.
        for c in range(len(blocks)):
            if bonuses[c] not in '. ' and blocks[c] not in HOLDERS:
                spots = sorted((abs(k - c), k) for k in range(len(blocks))
                               if blocks[k] in HOLDERS and bonuses[k] in '. ')
                assert spots, ('no holder', pack, number, r, c)
                bonuses[spots[0][1]], bonuses[c] = bonuses[c], '.'
        for c, ch in enumerate(blocks):
            if ch in '. ':
                continue
            x, y = 27 + 42 * c, 50 + 24 * r
            if ch == 'G':
                y += 4
            lines.append('ObjCreate %s %d %d' % (BLOCKS[ch], x, y))
            b = bonuses[c]
            if b not in '. ':
                assert ch in HOLDERS, (pack, number, r, c, ch)
                lines.append('HoldBonus !(v1) %s' % BONUS[b])
            count += 1
    lines.append('MapSave data\\maps\\%s_%02d.map' % (pack, number))
    lines.append('MapFree')
    folder = os.path.join(out, pack)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, '%s_%02d.con' % (pack, number)), 'w', newline='\r\n') as f:
        f.write('\n'.join(lines) + '\n')
    return count

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from layouts import PACKS  # noqa: E402

if __name__ == '__main__':
    out = sys.argv[1]
    for pack, levels in PACKS:
        for i, (title, env, rows) in enumerate(levels):
            n = script(pack, i + 1, title, env, rows, out)
            print(pack, i + 1, title, env, n)
