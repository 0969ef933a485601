# Bash completion for tipsearch's command-line options.
_tipsearch() {
  local cur prev
  cur=${COMP_WORDS[COMP_CWORD]}
  prev=${COMP_WORDS[COMP_CWORD-1]}
  local options="--tip= --file= --ignore-case --first= --at= --count --quiet --max-count= --with-filename --no-filename
    --key --key-form= --json --decrypt --no-self --known= --combine --homophonic --utf8 --tokens --words --symbols=
    --rank --solve --top= --seed= --jobs= --lang= --ngrams= --make-ngrams --letters= --pattern-words= --help --version
    -e -f -i -c -q -m -H -h -k -d -j -V"
  case $prev in
    -f | --file | --ngrams)
      COMPREPLY=($(compgen -f -- "$cur"))
      return
      ;;
    --lang)
      COMPREPLY=($(compgen -W "en es es-enye es-accents" -- "$cur"))
      return
      ;;
    -e | --tip | -m | --max-count | --first | --at | --known | -j | --jobs | --seed | --top | --pattern-words)
      return
      ;;
    --symbols)
      COMPREPLY=($(compgen -W "letters all" -- "$cur"))
      return
      ;;
    --key-form)
      COMPREPLY=($(compgen -W "plain cipher both" -- "$cur"))
      return
      ;;
  esac
  case $cur in
    --symbols=*)
      COMPREPLY=($(compgen -W "letters all" -- "${cur#--symbols=}"))
      return
      ;;
    --file=*)
      COMPREPLY=($(compgen -f -- "${cur#--file=}"))
      return
      ;;
    --ngrams=*)
      COMPREPLY=($(compgen -f -- "${cur#--ngrams=}"))
      return
      ;;
    --lang=*)
      COMPREPLY=($(compgen -W "en es es-enye es-accents" -- "${cur#--lang=}"))
      return
      ;;
    --key-form=*)
      COMPREPLY=($(compgen -W "plain cipher both" -- "${cur#--key-form=}"))
      return
      ;;
    -*)
      COMPREPLY=($(compgen -W "$options" -- "$cur"))
      [[ ${COMPREPLY[0]} == *= ]] && compopt -o nospace
      return
      ;;
  esac
  COMPREPLY=($(compgen -f -- "$cur"))
}
complete -F _tipsearch tipsearch
