function valida(campo) {
    return campo !== '';
}
