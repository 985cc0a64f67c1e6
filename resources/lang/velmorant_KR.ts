<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko">
<context>
    <name>Velmorant</name>
    <message>
        <source>:all_files:</source>
        <translation>모든 파일</translation>
    </message>
    <message>
        <source>:all_image_file_supported:</source>
        <translation>지원되는 모든 이미지 형식</translation>
    </message>
    <message>
        <source>:back:</source>
        <translation>뒤로</translation>
    </message>
    <message>
        <source>:brelk_product:</source>
        <translation>Velmorant 제품</translation>
    </message>
    <message>
        <source>:cancel:</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>:chat_sett_enter:</source>
        <translation>Enter 키로 메시지 보내기</translation>
    </message>
    <message>
        <source>:close_session:</source>
        <translation>로그아웃</translation>
    </message>
    <message>
        <source>:configuration:</source>
        <translation>설정</translation>
    </message>
    <message>
        <source>:contacts:</source>
        <translation>연락처</translation>
    </message>
    <message>
        <source>:create_dna:</source>
        <translation>DNA 만들기</translation>
    </message>
    <message>
        <source>:create_dna_error:</source>
        <translation>DNA 파일을 만들 수 없습니다</translation>
    </message>
    <message>
        <source>:create_unique_file:</source>
        <translation>단일 파일 만들기</translation>
    </message>
    <message>
        <source>:creating_unique_file:</source>
        <translation>단일 파일 만드는 중</translation>
    </message>
    <message>
        <source>:decompressing:</source>
        <translation>압축 해제 중</translation>
    </message>
    <message>
        <source>:decrypt:</source>
        <translation>복호화</translation>
    </message>
    <message>
        <source>:decrypting:</source>
        <translation>복호화 중</translation>
    </message>
    <message>
        <source>:delete:</source>
        <translation>삭제</translation>
    </message>
    <message>
        <source>:encrypt:</source>
        <translation>암호화</translation>
    </message>
    <message>
        <source>:encrypted_file_owner:</source>
        <translation>파일 소유자</translation>
    </message>
    <message>
        <source>:encrypting:</source>
        <translation>암호화 중</translation>
    </message>
    <message>
        <source>:error_folder_not_selected:</source>
        <translation>암호화된 파일을 다른 폴더에 저장하려면 그 폴더를 선택해야 합니다</translation>
    </message>
    <message>
        <source>:error_image_not_supported:</source>
        <translation>잘못되었거나 지원되지 않는 파일 형식입니다</translation>
    </message>
    <message>
        <source>:error_image_too_small:</source>
        <translation>선택한 이미지가 너무 작아 선택한 파일을 담을 수 없습니다. 더 큰 이미지를 선택하세요.</translation>
    </message>
    <message>
        <source>:extract:</source>
        <translation>추출</translation>
    </message>
    <message>
        <source>:falta_name_file_out:</source>
        <translation>추출할 파일의 이름을 지정하지 않았습니다.</translation>
    </message>
    <message>
        <source>:faqs:</source>
        <translation>자주 묻는 질문</translation>
    </message>
    <message>
        <source>:file_destiny_settings:</source>
        <translation>파일 저장 위치</translation>
    </message>
    <message>
        <source>:file_destiny_title:</source>
        <translation>대상 파일을 저장할 방법을 선택하세요</translation>
    </message>
    <message>
        <source>:file_read_error:</source>
        <translation>파일을 읽는 중 오류가 발생했습니다. 잘못되었거나 손상된 파일입니다.</translation>
    </message>
    <message>
        <source>:file_to_crypt:</source>
        <translation>숨길 파일</translation>
    </message>
    <message>
        <source>:file_to_decrypt:</source>
        <translation>추출할 파일</translation>
    </message>
    <message>
        <source>:general:</source>
        <translation>일반</translation>
    </message>
    <message>
        <source>:generating_dir_tree:</source>
        <translation>디렉터리 트리 만드는 중</translation>
    </message>
    <message>
        <source>:hide:</source>
        <translation>숨기기</translation>
    </message>
    <message>
        <source>:hint_about_velmorant:</source>
        <translation>Velmorant 정보</translation>
    </message>
    <message>
        <source>:hint_create_unique_file:</source>
        <translation>선택한 항목 전체를 하나의 암호화 파일로 묶습니다</translation>
    </message>
    <message>
        <source>:hint_decrypt_file:</source>
        <translation>파일 복호화</translation>
    </message>
    <message>
        <source>:hint_encrypt_file:</source>
        <translation>파일 및 폴더 암호화</translation>
    </message>
    <message>
        <source>:hint_insert_files_vu:</source>
        <translation>가상 드라이브에 파일 추가 중 ...</translation>
    </message>
    <message>
        <source>:hint_keep_original_files:</source>
        <translation>작업 후에도 원본 파일을 유지합니다</translation>
    </message>
    <message>
        <source>:hint_replace_original:</source>
        <translation>암호화된 파일이 원본의 자리와 이름을 대신합니다</translation>
    </message>
    <message>
        <source>:hint_to_me:</source>
        <translation>나만을 위해 암호화합니다. 이 사용자만 파일을 복호화할 수 있습니다.</translation>
    </message>
    <message>
        <source>:hint_to_other:</source>
        <translation>독립 DNA로 암호화합니다. 파일 접근을 허용할 사람들에게 DNA를 직접 나눠 줄 수 있습니다.</translation>
    </message>
    <message>
        <source>:invalid_dna:</source>
        <translation>DNA 파일을 읽을 수 없습니다. 읽을 수 없는 형식이거나 손상된 파일입니다</translation>
    </message>
    <message>
        <source>:keep_original_files:</source>
        <translation>원본 파일 유지</translation>
    </message>
    <message>
        <source>:keep_struct:</source>
        <translation>원본 폴더 구조 유지</translation>
    </message>
    <message>
        <source>:language:</source>
        <translation>언어</translation>
    </message>
    <message>
        <source>:language_change:</source>
        <translation>언어 변경</translation>
    </message>
    <message>
        <source>:language_selection:</source>
        <translation>언어 선택</translation>
    </message>
    <message>
        <source>:loading:</source>
        <translation>불러오는 중...</translation>
    </message>
    <message>
        <source>:look_for_dna:</source>
        <translation>DNA 찾기</translation>
    </message>
    <message>
        <source>:me:</source>
        <translation>나</translation>
    </message>
    <message>
        <source>:no:</source>
        <translation>아니요</translation>
    </message>
    <message>
        <source>:no_file_error:</source>
        <translation>선택된 파일이 없습니다</translation>
    </message>
    <message>
        <source>:not_decrypted_items:</source>
        <translation>다음 항목은 묶음 파일 뒤에 있어 복호화되지 않았습니다:</translation>
    </message>
    <message>
        <source>:ok:</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>:open_files:</source>
        <translation>파일 열기</translation>
    </message>
    <message>
        <source>:open_folders:</source>
        <translation>폴더 열기</translation>
    </message>
    <message>
        <source>:operation_aborted:</source>
        <translation>작업이 취소되었습니다</translation>
    </message>
    <message>
        <source>:password:</source>
        <translation>비밀번호</translation>
    </message>
    <message>
        <source>:privacy_policy:</source>
        <translation>개인정보 처리방침</translation>
    </message>
    <message>
        <source>:replace_original:</source>
        <translation>원본 교체</translation>
    </message>
    <message>
        <source>:replace_warning:</source>
        <translation>이 옵션은 암호화한 뒤 파일을 영구히 삭제합니다. 신중하게 사용하세요.</translation>
    </message>
    <message>
        <source>:save_as:</source>
        <translation>다른 이름으로 저장...</translation>
    </message>
    <message>
        <source>:save_in_same_folder:</source>
        <translation>같은 폴더에 저장</translation>
    </message>
    <message>
        <source>:select_file:</source>
        <translation>파일 선택</translation>
    </message>
    <message>
        <source>:select_files:</source>
        <translation>찾아보기...</translation>
    </message>
    <message>
        <source>:select_folder:</source>
        <translation>폴더 선택</translation>
    </message>
    <message>
        <source>:select_image:</source>
        <translation>이미지 선택</translation>
    </message>
    <message>
        <source>:select_image_text:</source>
        <translation>이미지:</translation>
    </message>
    <message>
        <source>:select_individually:</source>
        <translation>개별 선택</translation>
    </message>
    <message>
        <source>:skipped_items:</source>
        <translation>다음 항목은 읽을 수 없어 건너뛰었습니다:</translation>
    </message>
    <message>
        <source>:specific_folder:</source>
        <translation>특정 폴더</translation>
    </message>
    <message>
        <source>:stand_alone_dna:</source>
        <translation>독립 DNA</translation>
    </message>
    <message>
        <source>:stegano_extract:</source>
        <translation>이미지에서 꺼내기</translation>
    </message>
    <message>
        <source>:stegano_hide:</source>
        <translation>이미지에 숨기기</translation>
    </message>
    <message>
        <source>:stegano_oversize_file:</source>
        <translation>선택한 파일이 이미지에 담을 수 있는 크기보다 큽니다. 최대 파일 크기:</translation>
    </message>
    <message>
        <source>:stegano_oversize_image:</source>
        <translation>선택한 이미지가 너무 작아 선택한 파일을 담을 수 없습니다. 최소 이미지 크기:</translation>
    </message>
    <message>
        <source>:steganography:</source>
        <translation>스테가노그래피</translation>
    </message>
    <message>
        <source>:steganography_successfull:</source>
        <translation>스테가노그래피 완료</translation>
    </message>
    <message>
        <source>:successful_decrypt:</source>
        <translation>복호화 완료</translation>
    </message>
    <message>
        <source>:successful_encryption:</source>
        <translation>암호화 완료</translation>
    </message>
    <message>
        <source>:successfull_extraction:</source>
        <translation>추출 완료</translation>
    </message>
    <message>
        <source>:support:</source>
        <translation>지원</translation>
    </message>
    <message>
        <source>:unknown_error:</source>
        <translation>오류가 발생했습니다. 관련 파일과 그 DNA가 있는지 확인하세요.</translation>
    </message>
    <message>
        <source>:unreached_dna:</source>
        <translation>DNA 파일을 열 수 없습니다</translation>
    </message>
    <message>
        <source>:unselected_dna:</source>
        <translation>DNA가 선택되지 않음</translation>
    </message>
    <message>
        <source>:unselected_file:</source>
        <translation>파일이 선택되지 않음</translation>
    </message>
    <message>
        <source>:unselected_folder:</source>
        <translation>폴더가 선택되지 않음</translation>
    </message>
    <message>
        <source>:unselected_image:</source>
        <translation>이미지가 선택되지 않음</translation>
    </message>
    <message>
        <source>:verify_connection_msg:</source>
        <translation>이 작업을 하려면 연결을 확인하세요.</translation>
    </message>
    <message>
        <source>:virtual_units:</source>
        <translation>가상 유닛</translation>
    </message>
    <message>
        <source>:wants_to_be_your_friend:</source>
        <translation>님이 친구가 되고 싶어 합니다.</translation>
    </message>
    <message>
        <source>:warn_resolution2:</source>
        <translation>Velmorant를 실행해 보겠습니다. 하지만 최상의 결과를 얻으려면 </translation>
    </message>
    <message>
        <source>:warn_resolution3:</source>
        <translation>최소 1024x768 해상도가 필요합니다</translation>
    </message>
    <message>
        <source>:warn_resolution:</source>
        <translation>화면 해상도가 Velmorant에 비해 너무 작습니다.</translation>
    </message>
    <message>
        <source>:warning_convert_image:</source>
        <translation>암호화를 위해 이미지는 BMP 형식이어야 합니다. 선택한 형식과 다르므로 변환해 드리겠습니다. 동의하십니까?</translation>
    </message>
    <message>
        <source>:writting_msg_cnt:</source>
        <translation>입력 중 ...</translation>
    </message>
    <message>
        <source>:yes:</source>
        <translation>예</translation>
    </message>
</context>
</TS>
