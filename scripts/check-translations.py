#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Checks that every text a user reads reaches the translators: each string literal of src/ that
# holds a Cyrillic letter is the source text of a translation call (tr, translate, QT_TR_NOOP,
# QT_TRANSLATE_NOOP, QT_TR_N_NOOP), unless its line (or the line above) says why it is data
# rather than a text to translate ("// data:" — e.g. a word the session file format holds).
# Then runs lupdate over src/ into a copy of each catalogue of translations/, so that a text
# the catalogue does not hold yet (or holds under another context) shows up, and checks the
# catalogues: no unfinished or empty entries. Exits 1 with a line per fault.
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

root = pathlib.Path(__file__).resolve().parent.parent
cyrillic = re.compile('[\u0400-\u04ff«»—]')
calls = ('tr', 'translate', 'QT_TR_NOOP', 'QT_TRANSLATE_NOOP', 'QT_TR_N_NOOP',
         'QT_TRANSLATE_N_NOOP', 'qtTrId', 'QT_TRANSLATE_NOOP3')


def literals(text):
    """(start, end, body) of each string or character literal, skipping comments."""
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith('//', i):
            i = text.find('\n', i)
            i = n if i < 0 else i
        elif text.startswith('/*', i):
            j = text.find('*/', i + 2)
            i = n if j < 0 else j + 2
        elif c == 'R' and text.startswith('R"', i) and (i == 0 or not text[i - 1].isalnum()):
            m = re.match(r'R"([^(]*)\(', text[i:])
            end = text.find(')' + m.group(1) + '"', i)
            yield i, end, text[i:end]
            i = end + len(m.group(1)) + 2
        elif c in '"\'':
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == '\\' else 1
            yield i, j + 1, text[i + 1:j]
            i = j + 1
        else:
            i += 1


def call_of(text, start, starts):
    """The name of the call whose parentheses hold the literal at start, if any. starts maps the
    end of each literal to its start, so that what literals before it hold (";", "(") counts
    for nothing."""
    depth, i = 0, start - 1
    while i >= 0:
        if i + 1 in starts:
            i = starts[i + 1] - 1
            continue
        c = text[i]
        if c == ')':
            depth += 1
        elif c == '(':
            if depth == 0:
                m = re.search(r'([A-Za-z_][A-Za-z_0-9]*)\s*$', text[:i])
                return m.group(1) if m else ''
            depth -= 1
        elif c in ';{}':
            return ''
        i -= 1
    return ''


faults = []
for path in sorted((root / 'src').rglob('*')):
    if path.suffix not in ('.cpp', '.h'):
        continue
    text = path.read_text(encoding='utf-8')
    lines = text.split('\n')
    found = list(literals(text))
    starts = {end: start for start, end, _ in found}
    for start, end, body in found:
        if not cyrillic.search(body):
            continue
        line = text.count('\n', 0, start)
        if '// data:' in lines[line] or (line > 0 and '// data:' in lines[line - 1]):
            continue
        if call_of(text, start, starts) in calls:
            continue
        rel = path.relative_to(root)
        faults.append(f'{rel}:{line + 1}: not translatable: "{body[:60]}"')

lupdate = shutil.which('lupdate', path='/usr/lib/qt6/bin') or shutil.which('lupdate')
catalogues = sorted((root / 'translations').glob('*.ts'))
scratch = tempfile.TemporaryDirectory()
for ts in list(catalogues):
    if lupdate is None:
        faults.append('lupdate not found (Debian: qt6-l10n-tools): catalogues not compared')
        break
    copy = pathlib.Path(scratch.name) / ts.name
    shutil.copy(ts, copy)
    subprocess.run([lupdate, '-silent', '-locations', 'none', '-no-obsolete',
                    '-source-language', 'ru_RU', str(root / 'src'), '-ts', str(copy)],
                   check=True)
    catalogues[catalogues.index(ts)] = copy

for ts in catalogues:
    for context in ET.parse(ts).getroot().iter('context'):
        name = context.findtext('name')
        for message in context.iter('message'):
            translation = message.find('translation')
            source = message.findtext('source')
            kind = translation.get('type') if translation is not None else 'missing'
            empty = translation is None or not (translation.text or '').strip() and \
                not list(translation)
            if kind in ('unfinished', 'missing') or (empty and kind not in ('vanished', 'obsolete')):
                faults.append(f'translations/{ts.name}: {name}: unfinished: "{source[:60]}"')

for fault in faults:
    print(fault)
if faults:
    print(f'check-translations: {len(faults)} fault(s)', file=sys.stderr)
    sys.exit(1)
print('check-translations: every text is in the catalogues, every entry translated')
