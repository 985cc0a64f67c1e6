<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>Velmorant</name>
    <message>
        <source>:all_files:</source>
        <translation>Todos los archivos</translation>
    </message>
    <message>
        <source>:all_image_file_supported:</source>
        <translation>Todos los formatos de imagen soportados</translation>
    </message>
    <message>
        <source>:back:</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>:brelk_product:</source>
        <translation>Un producto de Velmorant</translation>
    </message>
    <message>
        <source>:cancel:</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>:chat_sett_enter:</source>
        <translation>Enviar mensajes con Enter</translation>
    </message>
    <message>
        <source>:close_session:</source>
        <translation>Cerrar sesión</translation>
    </message>
    <message>
        <source>:configuration:</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>:contacts:</source>
        <translation>Contactos</translation>
    </message>
    <message>
        <source>:create_dna:</source>
        <translation>Crear DNA</translation>
    </message>
    <message>
        <source>:create_dna_error:</source>
        <translation>No se pudo crear el archivo DNA</translation>
    </message>
    <message>
        <source>:create_unique_file:</source>
        <translation>Crear archivo único</translation>
    </message>
    <message>
        <source>:creating_unique_file:</source>
        <translation>Creando archivo único</translation>
    </message>
    <message>
        <source>:decompressing:</source>
        <translation>Descomprimiendo</translation>
    </message>
    <message>
        <source>:decrypt:</source>
        <translation>Descifrar</translation>
    </message>
    <message>
        <source>:decrypting:</source>
        <translation>Descifrando</translation>
    </message>
    <message>
        <source>:delete:</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>:encrypt:</source>
        <translation>Cifrar</translation>
    </message>
    <message>
        <source>:encrypted_file_owner:</source>
        <translation>Propietario del archivo</translation>
    </message>
    <message>
        <source>:encrypting:</source>
        <translation>Cifrando</translation>
    </message>
    <message>
        <source>:error_folder_not_selected:</source>
        <translation>Si desea que los archivos cifrados se guarden en otra carpeta, debe seleccionarla</translation>
    </message>
    <message>
        <source>:error_image_not_supported:</source>
        <translation>Formato de archivo incorrecto o no soportado</translation>
    </message>
    <message>
        <source>:error_image_too_small:</source>
        <translation>La imagen seleccionada es demasiado pequeña para alojar el archivo seleccionado. Debe elegir una imagen más grande.</translation>
    </message>
    <message>
        <source>:extract:</source>
        <translation>Extraer</translation>
    </message>
    <message>
        <source>:falta_name_file_out:</source>
        <translation>No ha definido el nombre del archivo a extraer.</translation>
    </message>
    <message>
        <source>:faqs:</source>
        <translation>Preguntas frecuentes</translation>
    </message>
    <message>
        <source>:file_destiny_settings:</source>
        <translation>Destino de los archivos</translation>
    </message>
    <message>
        <source>:file_destiny_title:</source>
        <translation>Elija cómo se guardarán los archivos de destino</translation>
    </message>
    <message>
        <source>:file_read_error:</source>
        <translation>Error al leer el archivo. Archivo inválido o dañado.</translation>
    </message>
    <message>
        <source>:file_to_crypt:</source>
        <translation>Archivo a ocultar</translation>
    </message>
    <message>
        <source>:file_to_decrypt:</source>
        <translation>Archivo a extraer</translation>
    </message>
    <message>
        <source>:general:</source>
        <translation>General</translation>
    </message>
    <message>
        <source>:generating_dir_tree:</source>
        <translation>Generando árbol de directorios</translation>
    </message>
    <message>
        <source>:hide:</source>
        <translation>Ocultar</translation>
    </message>
    <message>
        <source>:hint_about_velmorant:</source>
        <translation>Acerca de Velmorant</translation>
    </message>
    <message>
        <source>:hint_create_unique_file:</source>
        <translation>Empaqueta toda la selección en un único archivo cifrado</translation>
    </message>
    <message>
        <source>:hint_decrypt_file:</source>
        <translation>Descifrar archivos</translation>
    </message>
    <message>
        <source>:hint_encrypt_file:</source>
        <translation>Cifrar archivos y carpetas</translation>
    </message>
    <message>
        <source>:hint_insert_files_vu:</source>
        <translation>Agregando archivos a la unidad virtual ...</translation>
    </message>
    <message>
        <source>:hint_keep_original_files:</source>
        <translation>Conserva los archivos originales tras la operación</translation>
    </message>
    <message>
        <source>:hint_replace_original:</source>
        <translation>El archivo cifrado ocupa el lugar y el nombre del original</translation>
    </message>
    <message>
        <source>:hint_to_me:</source>
        <translation>Cifrar solo para mí. Los archivos solo podrán descifrarse desde este usuario.</translation>
    </message>
    <message>
        <source>:hint_to_other:</source>
        <translation>Cifrar con un DNA independiente. Puede distribuir el DNA por su cuenta a las personas a las que quiera dar acceso a los archivos.</translation>
    </message>
    <message>
        <source>:invalid_dna:</source>
        <translation>No se pudo leer el archivo DNA. Formato ilegible o archivo dañado</translation>
    </message>
    <message>
        <source>:keep_original_files:</source>
        <translation>Conservar archivos originales</translation>
    </message>
    <message>
        <source>:keep_struct:</source>
        <translation>Mantener la estructura de carpetas de origen</translation>
    </message>
    <message>
        <source>:language:</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>:language_change:</source>
        <translation>Cambio de idioma</translation>
    </message>
    <message>
        <source>:language_selection:</source>
        <translation>Selección de idioma</translation>
    </message>
    <message>
        <source>:loading:</source>
        <translation>Cargando...</translation>
    </message>
    <message>
        <source>:look_for_dna:</source>
        <translation>Buscar DNA</translation>
    </message>
    <message>
        <source>:me:</source>
        <translation>Yo</translation>
    </message>
    <message>
        <source>:no:</source>
        <translation>No</translation>
    </message>
    <message>
        <source>:no_file_error:</source>
        <translation>No se ha seleccionado ningún archivo para cifrar</translation>
    </message>
    <message>
        <source>:not_decrypted_items:</source>
        <translation>Estos elementos van después de un archivo empaquetado y no se descifraron:</translation>
    </message>
    <message>
        <source>:ok:</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>:open_files:</source>
        <translation>Abrir archivos</translation>
    </message>
    <message>
        <source>:open_folders:</source>
        <translation>Abrir carpetas</translation>
    </message>
    <message>
        <source>:operation_aborted:</source>
        <translation>Operación cancelada</translation>
    </message>
    <message>
        <source>:password:</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>:privacy_policy:</source>
        <translation>Política de privacidad</translation>
    </message>
    <message>
        <source>:replace_original:</source>
        <translation>Reemplazar originales</translation>
    </message>
    <message>
        <source>:replace_warning:</source>
        <translation>Esta opción eliminará definitivamente los archivos después de cifrarlos. Úsela con cuidado.</translation>
    </message>
    <message>
        <source>:save_as:</source>
        <translation>Guardar como...</translation>
    </message>
    <message>
        <source>:save_in_same_folder:</source>
        <translation>Guardar en la misma carpeta</translation>
    </message>
    <message>
        <source>:select_file:</source>
        <translation>Seleccionar archivo</translation>
    </message>
    <message>
        <source>:select_files:</source>
        <translation>Examinar...</translation>
    </message>
    <message>
        <source>:select_folder:</source>
        <translation>Buscar carpeta</translation>
    </message>
    <message>
        <source>:select_image:</source>
        <translation>Seleccionar imagen</translation>
    </message>
    <message>
        <source>:select_image_text:</source>
        <translation>Imagen:</translation>
    </message>
    <message>
        <source>:select_individually:</source>
        <translation>Seleccionar individualmente</translation>
    </message>
    <message>
        <source>:skipped_items:</source>
        <translation>Estos elementos no se pudieron leer y se omitieron:</translation>
    </message>
    <message>
        <source>:specific_folder:</source>
        <translation>Carpeta específica</translation>
    </message>
    <message>
        <source>:stand_alone_dna:</source>
        <translation>DNA Independiente</translation>
    </message>
    <message>
        <source>:stegano_extract:</source>
        <translation>Extraer de imagen</translation>
    </message>
    <message>
        <source>:stegano_hide:</source>
        <translation>Ocultar en imagen</translation>
    </message>
    <message>
        <source>:stegano_oversize_file:</source>
        <translation>El tamaño del archivo seleccionado es mayor que el aceptado por su imagen. Tamaño máximo del archivo:</translation>
    </message>
    <message>
        <source>:stegano_oversize_image:</source>
        <translation>La imagen seleccionada es muy pequeña para alojar el archivo elegido. Tamaño mínimo de la imagen:</translation>
    </message>
    <message>
        <source>:steganography:</source>
        <translation>Esteganografía</translation>
    </message>
    <message>
        <source>:steganography_successfull:</source>
        <translation>Esteganografía realizada con éxito</translation>
    </message>
    <message>
        <source>:successful_decrypt:</source>
        <translation>Descifrado con éxito</translation>
    </message>
    <message>
        <source>:successful_encryption:</source>
        <translation>Cifrado con éxito</translation>
    </message>
    <message>
        <source>:successfull_extraction:</source>
        <translation>Extracción realizada con éxito</translation>
    </message>
    <message>
        <source>:support:</source>
        <translation>Soporte</translation>
    </message>
    <message>
        <source>:unknown_error:</source>
        <translation>Se ha producido un error. Verifique la existencia de los archivos involucrados y su DNA.</translation>
    </message>
    <message>
        <source>:unreached_dna:</source>
        <translation>No se pudo abrir el archivo DNA</translation>
    </message>
    <message>
        <source>:unselected_dna:</source>
        <translation>DNA no seleccionado</translation>
    </message>
    <message>
        <source>:unselected_file:</source>
        <translation>Archivo no seleccionado</translation>
    </message>
    <message>
        <source>:unselected_folder:</source>
        <translation>Carpeta no seleccionada</translation>
    </message>
    <message>
        <source>:unselected_image:</source>
        <translation>Imagen no seleccionada</translation>
    </message>
    <message>
        <source>:verify_connection_msg:</source>
        <translation>Verifique su conexión para realizar esta operación.</translation>
    </message>
    <message>
        <source>:virtual_units:</source>
        <translation>Unidades virtuales</translation>
    </message>
    <message>
        <source>:wants_to_be_your_friend:</source>
        <translation>quiere ser tu amigo.</translation>
    </message>
    <message>
        <source>:warn_resolution2:</source>
        <translation>Velmorant intentará ejecutarse. Pero para obtener resultados óptimos, </translation>
    </message>
    <message>
        <source>:warn_resolution3:</source>
        <translation>debe contar con una resolución mínima de 1024x768</translation>
    </message>
    <message>
        <source>:warn_resolution:</source>
        <translation>La resolución de su pantalla es demasiado pequeña para Velmorant.</translation>
    </message>
    <message>
        <source>:warning_convert_image:</source>
        <translation>Para fines de cifrado, la imagen debe estar en formato BMP. Como este formato es distinto del elegido, realizaremos la conversión por usted. ¿Está de acuerdo?</translation>
    </message>
    <message>
        <source>:writting_msg_cnt:</source>
        <translation>Escribiendo ...</translation>
    </message>
    <message>
        <source>:yes:</source>
        <translation>Sí</translation>
    </message>
</context>
</TS>
