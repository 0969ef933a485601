# Bash completion for tipsearch's command-line options.
_tipsearch() {
  local cur prev
  cur=${COMP_WORDS[COMP_CWORD]}
  prev=${COMP_WORDS[COMP_CWORD-1]}
  local options="--tip= --file= --ignore-case --first= --count --quiet --max-count= --with-filename --no-filename
    --key --json --decrypt --no-self --known= --combine --homophonic --utf8 --tokens --words --symbols= --help --version
    -e -f -i -c -q -m -H -h -k -d -V"
  case $prev in
    -f | --file)
      COMPREPLY=($(compgen -f -- "$cur"))
      return
      ;;
    -e | --tip | -m | --max-count | --first | --known)
      return
      ;;
    --symbols)
      COMPREPLY=($(compgen -W "letters all" -- "$cur"))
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
    -*)
      COMPREPLY=($(compgen -W "$options" -- "$cur"))
      [[ ${COMPREPLY[0]} == *= ]] && compopt -o nospace
      return
      ;;
  esac
  COMPREPLY=($(compgen -f -- "$cur"))
}
complete -F _tipsearch tipsearch
