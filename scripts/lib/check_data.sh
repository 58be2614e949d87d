#!/usr/bin/env bash
# The files that a desktop and man read, each checked by its own validator.
set -uo pipefail

desktop-file-validate data/tvfm.desktop &&
  appstreamcli validate --no-net data/*.metainfo.xml &&
  mandoc -T lint -W warning man/*.1
